// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the small class that the overview's browser tests open: games of seven pupils over three
// weeks up to Thursday, 17 December 2026, in Berlin, as the game's own code writes them. A class
// folder with a file for each game, a shared file begun by the earlier version and continued by
// this one (one of its games also in the class folder), the page's download under the name a
// pupil gave, a file that is no results file and one with broken lines among its records.
// Usage: minurix-klassenprobe ORDNER (an empty folder that is there)

#include "bericht/berichtsordner.h"
#include "scoring/datensatz.h"
#include "scoring/spielbilanz.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace minurix;

enum class Ablage {
    Ordner,       // the class folder, a file of its own
    Geteilt,      // the shared file, as this version appends
    GeteiltFrueh, // the shared file, as the earlier version wrote its 23 columns
    Beide,        // the class folder and the shared file, as a teacher may have both
    Download,     // the page's download
    Kaputt,       // the good record of the file with broken lines
};

// A game as it went: each exercise by how it ended, '1' to '3' solved at that attempt, 'x'
// lost, 'o' open at the end; each wrong answer's hint in turn, 'v' a sign rule, 'm' minus a
// negative number, 'p' plus a negative number, 'r' the order of operations, 'z' the sign of
// the whole, '-' none.
struct Plan {
    const char* name;
    const char* rechner;
    int tag; // in December 2026; 0 is the last day of November
    int stunde;
    int minute;
    int dauer; // minutes
    int startStufe;
    const char* aufgaben;
    const char* tipps;
    // Each kind's practice exercises posed and right at the first attempt, and whether it is
    // secure at the end: 'j', 'n', or '-' where it never became due.
    std::array<const char*, anzahlUebungsarten> uebung;
    int stufe; // at the end
    int hoechste;
    int punkte;
    Ablage ablage;
    int prozess;
};

// Secure, not yet, never due, as a kind's practice in the script: "3/2j".
Uebungszahlen Uebung(const char* text) {
    Uebungszahlen zahlen;
    std::sscanf(text, "%d/%d", &zahlen.gestellt, &zahlen.richtigImErsten);
    const char* ende = text;
    while (*ende != '\0' && (*ende < 'a' || *ende > 'z') && *ende != '-') {
        ++ende;
    }
    if (*ende == 'j' || *ende == 'n') {
        zahlen.sicher = *ende == 'j';
    }
    return zahlen;
}

std::optional<Fehler> Hinweis(char tipp) {
    switch (tipp) {
    case 'v':
        return Fehler::MinusMalMinus;
    case 'm':
        return Fehler::MinusNegativeZahl;
    case 'p':
        return Fehler::PlusNegativeZahl;
    case 'r':
        return Fehler::VonLinksNachRechts;
    case 'z':
        return Fehler::Vorzeichen;
    default:
        return std::nullopt;
    }
}

// Counted as the game counts while it is played.
Spielbilanz Spiele(const Plan& plan) {
    Spielbilanz bilanz;
    Spielstand stand;
    stand.stufe = plan.startStufe;
    ZaehleSpielStart(bilanz, stand);
    const char* tipp = plan.tipps;
    const auto falsch = [&](Urteil urteil) {
        const std::optional<Fehler> fehler = *tipp != '\0' ? Hinweis(*tipp++) : std::nullopt;
        ZaehlePruefung(bilanz, stand, urteil, fehler);
        if (fehler) {
            if (const std::optional<Uebungsart> art = UebungsartVon(*fehler)) {
                ++bilanz.uebung.at(static_cast<std::size_t>(*art)).fehler;
            }
        }
    };
    for (const char* a = plan.aufgaben; *a != '\0'; ++a) {
        ZaehleAufgabe(bilanz);
        if (*a == 'o') {
            continue;
        }
        const int versuche = *a == 'x' ? 3 : *a - '0';
        for (int versuch = 1; versuch <= versuche; ++versuch) {
            stand.versuch = static_cast<std::uint8_t>(versuch);
            if (*a != 'x' && versuch == versuche) {
                ZaehlePruefung(bilanz, stand, Urteil::Richtig, std::nullopt);
            } else {
                falsch(versuch == 3 ? Urteil::FalschVorbei : Urteil::FalschNochmal);
            }
        }
    }
    for (std::size_t art = 0; art < anzahlUebungsarten; ++art) {
        const Uebungszahlen zahlen = Uebung(plan.uebung.at(art));
        Uebungszahlen& in = bilanz.uebung.at(art);
        in.gestellt = zahlen.gestellt;
        in.richtigImErsten = zahlen.richtigImErsten;
        in.sicher = zahlen.sicher;
    }
    bilanz.punkte = plan.punkte;
    bilanz.stufe = plan.stufe;
    bilanz.hoechsteStufe = plan.hoechste;
    return bilanz;
}

// December 2026 in Berlin is an hour east of UTC.
std::time_t Beginn(const Plan& plan) {
    std::tm zeit{};
    zeit.tm_year = 2026 - 1900;
    zeit.tm_mon = 11;
    zeit.tm_mday = plan.tag;
    zeit.tm_hour = plan.stunde;
    zeit.tm_min = plan.minute;
    return timegm(&zeit) - 3600;
}

Umstaende UmstaendeVon(const Plan& plan) {
    const std::time_t beginn = Beginn(plan);
    return {{beginn, 60}, {beginn + plan.dauer * 60, 60}, plan.name, plan.rechner, "1.4"};
}

// The first 23 fields of a line and its line end, as the earlier version wrote it.
std::string Frueher(std::string zeile) {
    zeile.erase(zeile.size() - 2);
    for (std::size_t feld = Spaltennamen().size(); feld > spaltenFruehererFassung; --feld) {
        zeile.erase(zeile.rfind(';'));
    }
    return zeile + "\r\n";
}

void Schreibe(const std::string& pfad, const std::string& inhalt) {
    std::ofstream datei(pfad, std::ios::binary);
    datei << inhalt;
    if (!datei.flush()) {
        std::fprintf(stderr, "%s: nicht geschrieben\n", pfad.c_str());
        std::exit(1);
    }
}

// clang-format off
const Plan klasse[] = {
    // name       host      day  h   min dur start exercises    hints      practice: sign rule, minus neg, plus neg, order    end best points
    {"anna",      "pc03",    0,  8, 10, 20, 1, "1121x11",     "vvmmm",   {"0/0-", "0/0-", "0/0-", "0/0-"},               2, 2, 18, Ablage::GeteiltFrueh, 4101},
    {"deniz",     "pc04",    0,  8, 12, 15, 1, "11111",       "",        {"0/0-", "0/0-", "0/0-", "0/0-"},               1, 1, 10, Ablage::GeteiltFrueh, 4102},
    {"deniz",     "pc04",    1,  9,  0, 25, 1, "1x1221",      "ppp-v",   {"0/0-", "0/0-", "0/0-", "0/0-"},               2, 2, 14, Ablage::GeteiltFrueh, 4103},
    {"greta",     "pc08",    1,  9, 30, 22, 1, "1112x1",      "vz--",    {"0/0-", "0/0-", "0/0-", "0/0-"},               1, 2, 9, Ablage::GeteiltFrueh, 4114},
    {"deniz",     "pc04",    7,  9,  5, 18, 2, "12111",       "m",       {"0/0-", "1/1-", "0/0-", "0/0-"},               2, 2, 30, Ablage::Ordner, 4104},
    {"anna",      "pc03",    9,  8, 15, 30, 1, "1111211x1",   "vmvvv",   {"3/2j", "2/1n", "0/0-", "0/0-"},               3, 3, 40, Ablage::Ordner, 4105},
    {"anna",      "pc07",   14,  8, 15, 42, 2, "112111x111",  "ppmrr",   {"0/0-", "2/2j", "3/1n", "0/0-"},               3, 3, 55, Ablage::Ordner, 4106},
    {"carla",     "pc05",   15, 10,  5, 35, 2, "1211311",     "vrrr",    {"2/2j", "0/0-", "0/0-", "3/1n"},               2, 3, 20, Ablage::Geteilt, 4107},
    {"ben",       "pc02",   15, 10,  0, 65, 3, "111111121111","z",       {"0/0-", "0/0-", "0/0-", "0/0-"},               4, 4, 160, Ablage::Ordner, 4108},
    {"emil",      "pc06",   16,  8, 30, 28, 1, "2x2x11o",     "mmm-mppmp",{"0/0-", "4/1n", "2/0n", "0/0-"},              1, 2, 8, Ablage::Beide, 4109},
    {"ben",       "pc02",   16, 11,  0, 12, 3, "1311",        "vv",      {"2/2j", "0/0-", "0/0-", "0/0-"},               3, 3, 90, Ablage::Kaputt, 4110},
    {"carla",     "pc05",   17,  8,  5, 40, 2, "11211111",    "r",       {"0/0-", "0/0-", "0/0-", "2/2j"},               3, 3, 60, Ablage::Ordner, 4111},
    {"anna",      "pc07",   17,  8, 10, 50, 2, "111211111",   "m",       {"0/0-", "3/3j", "0/0-", "0/0-"},               4, 4, 110, Ablage::Ordner, 4112},
    {"ben",       "pc02",   17,  8, 20, 25, 3, "11x111",      "vrv",     {"2/1n", "0/0-", "0/0-", "1/1j"},               3, 4, 85, Ablage::Ordner, 4113},
    {"Frieda K.", "Browser", 17, 9,  0, 20, 1, "1211",        "p",       {"0/0-", "0/0-", "1/1j", "0/0-"},               2, 2, 15, Ablage::Download, 0},
};
// clang-format on

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: minurix-klassenprobe ORDNER\n", stderr);
        return 2;
    }
    // The class folder's file names tell the start in the local time of the machine.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    const std::string ordner = argv[1];
    const std::string klassenordner = ordner + "/7b";
    ::mkdir(klassenordner.c_str(), 0755);

    std::string fruehererKopf = Dateianfang();
    fruehererKopf = Frueher(fruehererKopf);
    std::string geteiltFrueh = fruehererKopf;
    std::string geteilt;
    std::string kaputt = Dateianfang();
    for (const Plan& plan : klasse) {
        const Umstaende umstaende = UmstaendeVon(plan);
        const std::string satz = Datensatz(Spiele(plan), umstaende);
        const auto ablegen = [&] {
            const std::string name =
                Satzname(umstaende.anmeldename, plan.rechner, Beginn(plan), plan.prozess);
            if (const auto fehler = LegeAb(klassenordner, name, Dateianfang() + satz)) {
                std::fprintf(stderr, "%s\n", fehler->c_str());
                std::exit(1);
            }
        };
        switch (plan.ablage) {
        case Ablage::Ordner:
            ablegen();
            break;
        case Ablage::GeteiltFrueh:
            geteiltFrueh += Frueher(satz);
            break;
        case Ablage::Beide:
            ablegen();
            geteilt += satz;
            break;
        case Ablage::Geteilt:
            geteilt += satz;
            break;
        case Ablage::Download:
            Schreibe(ordner + "/minurix-ergebnis.csv", Dateianfang() + satz);
            break;
        case Ablage::Kaputt: {
            // A good record, a line cut short, one with a month 13, and the good record again
            // cut off before its line end, as a copy that broke off.
            std::string monat13 = satz;
            monat13.replace(5, 2, "13");
            kaputt += satz + "2026-12-16T12:00:00+01:00;ben;pc02\r\n" + monat13 +
                      satz.substr(0, satz.size() / 2);
            break;
        }
        }
    }
    Schreibe(ordner + "/ergebnisse.csv", geteiltFrueh + geteilt);
    Schreibe(ordner + "/kaputt.csv", kaputt);
    Schreibe(ordner + "/notizen.csv",
             "\xEF\xBB\xBFSitzplan 7b;;\r\nReihe 1;anna;ben\r\nReihe 2;carla;deniz\r\n");
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the results file of a class that played SPIELE games over a school year, for the bench
// of the teacher's overview: each game played through the game's own code (the practice plan
// on, at times a teacher's focus or a higher start level) by a scripted pupil who answers right,
// makes a typical mistake or miscounts, and each line written as the game writes its record.
// Thirty pupils play on school days, in the computer room in the morning and in the browser at
// home in the afternoon. The same SPIELE and SAAT give the same file byte for byte.
// Usage: minurix-klassendatei SPIELE DATEI [SAAT]
#include "engine/zufall.h"
#include "lernhilfe/fehlrechnung.h"
#include "scoring/datensatz.h"
#include "spiel/spielleitung.h"
#include "uebung/uebungsplan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace minurix;

// The game's random source, seeded here instead of from the clock. The modulo keeps the draws
// the same in every standard library, which uniform_int_distribution does not.
class FesteSaat final : public Zufallsquelle {
public:
    explicit FesteSaat(std::uint32_t saat) : engine_(saat) {}
    void SaeAusUhr() override {}
    std::int32_t Zufall(std::int32_t n) override {
        return static_cast<std::int32_t>(engine_() % static_cast<std::uint32_t>(n));
    }

private:
    std::mt19937 engine_;
};

// The pupils' behaviour, the calendar and the rooms, apart from the game's own draws.
class Wuerfel {
public:
    explicit Wuerfel(std::uint32_t saat) : engine_(saat) {}
    // 0..n-1
    std::int32_t Wurf(std::int32_t n) {
        return static_cast<std::int32_t>(engine_() % static_cast<std::uint32_t>(n));
    }
    // True in prozent of a hundred throws.
    bool Prozent(std::int32_t prozent) { return Wurf(100) < prozent; }

private:
    std::mt19937 engine_;
};

constexpr std::array<std::string_view, 30> anmeldenamen{
    "lena.schmidt", "jonas.becker",    "mia.wagner",   "elias.hoffmann", "emma.schulz",
    "noah.koch",    "hannah.richter",  "paul.klein",   "sofia.wolf",     "ben.neumann",
    "lea.schwarz",  "luis.zimmermann", "marie.braun",  "felix.krueger",  "lina.hartmann",
    "leon.lange",   "clara.werner",    "finn.krause",  "ella.lehmann",   "emil.koehler",
    "ida.mayer",    "anton.fuchs",     "greta.peters", "jakob.scholz",   "frieda.moeller",
    "mats.jung",    "zeynep.yilmaz",   "oskar.vogel",  "nele.friedrich", "milan.kaiser"};

// The 52 weeks from Monday 2025-09-01, midnight of its clock as if it were UTC, and the
// instants the clocks in Germany went back and forward in that span.
constexpr std::int64_t ersterTag = 1756684800;
constexpr std::int64_t tag = 24 * 60 * 60;
constexpr std::int32_t tage = 52 * 7;
constexpr std::int64_t winterzeitAb = 1761440400; // 2025-10-26T01:00:00Z
constexpr std::int64_t sommerzeitAb = 1774746000; // 2026-03-29T01:00:00Z

// The minutes east of UTC on a day of the span, 0..tage-1; the clocks change on Sundays at
// night, when no one plays.
std::int32_t OffsetAm(std::int32_t tagImJahr) {
    const std::int64_t mittag = ersterTag + tagImJahr * tag + tag / 2;
    return mittag >= winterzeitAb && mittag < sommerzeitAb ? 60 : 120;
}

// Where and when a game begins, before its play tells how long it lasts.
struct Termin {
    std::int64_t ortszeit; // seconds of the local clock since 1970, as if it were UTC
    std::int32_t minutenOstwaerts;
    std::int32_t schueler; // index into anmeldenamen
    bool zuHause;          // in the browser at home, else in the computer room
};

// A school day of the span and a time in the morning's lessons or the afternoon at home.
Termin ZiehTermin(Wuerfel& w) {
    std::int32_t tagImJahr = 0;
    do {
        tagImJahr = w.Wurf(tage);
    } while (tagImJahr % 7 >= 5);
    Termin termin;
    termin.zuHause = w.Prozent(30);
    const std::int64_t uhrzeit =
        termin.zuHause ? 15 * 3600 + w.Wurf(5 * 3600) : 8 * 3600 + w.Wurf(5 * 3600 + 1800);
    termin.ortszeit = ersterTag + tagImJahr * tag + uhrzeit;
    termin.minutenOstwaerts = OffsetAm(tagImJahr);
    termin.schueler = w.Wurf(static_cast<std::int32_t>(anmeldenamen.size()));
    return termin;
}

// How the teacher set the game up: mostly as it starts, now and then at a higher level or with
// a focus of one or two kinds.
struct Einrichtung {
    std::int32_t stufe = 1;
    Uebungseinstellung uebung;
};

Einrichtung RichteEin(Wuerfel& w) {
    Einrichtung e;
    e.stufe = w.Prozent(80) ? 1 : 2 + w.Wurf(3);
    if (w.Prozent(15)) {
        const auto erste = static_cast<Uebungsart>(w.Wurf(anzahlUebungsarten));
        e.uebung.schwerpunkt.push_back(erste);
        const auto zweite = static_cast<Uebungsart>(w.Wurf(anzahlUebungsarten));
        if (zweite != erste && w.Prozent(40)) {
            e.uebung.schwerpunkt.push_back(zweite);
        }
    }
    return e;
}

// The answer a pupil gives who gets it right in treffer of a hundred tries: the value, else as
// a rule a typical mistake's value, else a miscount near the value.
std::string Antwort(const Spielleitung& spiel, std::int32_t wert, std::int32_t treffer,
                    Wuerfel& w) {
    if (w.Prozent(treffer)) {
        return std::to_string(wert);
    }
    const std::vector<Fehlrechnung> fehler = Fehlrechnungen(spiel.AktuelleAufgabe());
    if (!fehler.empty() && w.Prozent(75)) {
        return std::to_string(fehler.at(w.Wurf(static_cast<std::int32_t>(fehler.size()))).wert);
    }
    const std::int32_t abstand = 1 + w.Wurf(9);
    return std::to_string(w.Prozent(50) ? wert + abstand : wert - abstand);
}

struct Gespielt {
    Spielbilanz bilanz;
    std::int64_t sekunden = 0;
};

// One game from its start to its end. The pupil stops after a number of exercises or once the
// game is won, now and then leaving the last exercise open after fewer than three attempts.
Gespielt Spiele(FesteSaat& zufall, Wuerfel& w, std::int32_t treffer) {
    Einrichtung einrichtung = RichteEin(w);
    Spielleitung spiel(zufall, einrichtung.stufe, std::move(einrichtung.uebung));
    spiel.Beginne();
    const std::int32_t aufgaben = 5 + w.Wurf(36);
    const bool offenAmEnde = w.Prozent(10);
    std::int64_t sekunden = 5 + w.Wurf(20);
    bool gewonnen = false;
    for (std::int32_t i = 0; i < aufgaben && !gewonnen; ++i) {
        spiel.BeginneAufgabe();
        const std::int32_t wert = spiel.ErzeugeAufgabe([] {}).wert;
        std::int32_t versuche = i + 1 == aufgaben && offenAmEnde ? w.Wurf(3) : 3;
        sekunden += 6 + w.Wurf(40);
        while (versuche-- > 0 && spiel.NimmtAntwort()) {
            gewonnen = spiel.Pruefe(Antwort(spiel, wert, treffer, w)).gewonnen;
            sekunden += 4 + w.Wurf(30);
        }
    }
    return {spiel.Bilanz(), sekunden};
}

bool LiesZahl(const char* text, std::uint32_t& zahl) {
    const std::string_view wort(text);
    const auto [ende, fehler] = std::from_chars(wort.data(), wort.data() + wort.size(), zahl);
    return fehler == std::errc{} && ende == wort.data() + wort.size();
}

} // namespace

int main(int argc, char** argv) {
    std::uint32_t spiele = 0;
    std::uint32_t saat = 20250901;
    if (argc < 3 || argc > 4 || !LiesZahl(argv[1], spiele) || spiele == 0 ||
        (argc == 4 && !LiesZahl(argv[3], saat))) {
        std::fprintf(stderr, "Usage: minurix-klassendatei SPIELE DATEI [SAAT]\n");
        return 2;
    }
    const auto anfang = std::chrono::steady_clock::now();
    Wuerfel w(saat);
    FesteSaat zufall(saat ^ 0x9e3779b9U);

    // Each pupil right at an attempt in 45 to 90 of a hundred.
    std::array<std::int32_t, anmeldenamen.size()> treffer{};
    for (std::int32_t& t : treffer) {
        t = 45 + w.Wurf(46);
    }
    // The starts in order, as the games were played; none twice, so that every line is a game
    // of its own for the overview.
    std::vector<Termin> termine(spiele);
    std::generate(termine.begin(), termine.end(), [&] { return ZiehTermin(w); });
    std::sort(termine.begin(), termine.end(),
              [](const Termin& a, const Termin& b) { return a.ortszeit < b.ortszeit; });
    for (std::size_t i = 1; i < termine.size(); ++i) {
        termine[i].ortszeit = std::max(termine[i].ortszeit, termine[i - 1].ortszeit + 1);
    }

    std::string text = Dateianfang();
    for (std::uint32_t i = 0; i < spiele; ++i) {
        const Termin& termin = termine[i];
        const Gespielt gespielt = Spiele(zufall, w, treffer.at(termin.schueler));
        const std::int64_t beginn = termin.ortszeit - termin.minutenOstwaerts * 60;
        std::array<char, 16> rechner{}; // one of the computer room's 16 places
        std::snprintf(rechner.data(), rechner.size(), "raum-12-pc%02d", 1 + w.Wurf(16));
        const Umstaende umstaende{{beginn, termin.minutenOstwaerts},
                                  {beginn + gespielt.sekunden, termin.minutenOstwaerts},
                                  std::string(anmeldenamen.at(termin.schueler)),
                                  termin.zuHause ? std::string(rechnerImBrowser) : rechner.data(),
                                  MINURIX_VERSION};
        text += Datensatz(gespielt.bilanz, umstaende);
    }

    std::ofstream datei(argv[2], std::ios::binary | std::ios::trunc);
    datei.write(text.data(), static_cast<std::streamsize>(text.size()));
    datei.close();
    if (!datei) {
        std::fprintf(stderr, "minurix-klassendatei: %s could not be written\n", argv[2]);
        return 1;
    }
    const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - anfang;
    std::printf("%u games of %zu pupils, %zu bytes, written in %.2f s\n", spiele,
                anmeldenamen.size(), text.size(), dauer.count());
    return 0;
}

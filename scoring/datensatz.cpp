// SPDX-License-Identifier: GPL-3.0-or-later
#include "datensatz.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace minurix {

namespace {

constexpr std::string_view zeilenende = "\r\n";

struct Spalte {
    std::string name;
    std::string wert;
};

std::string JaNein(bool wert) {
    return wert ? "ja" : "nein";
}

std::string Zahl(std::int64_t wert) {
    return std::to_string(wert);
}

std::int32_t MitTipp(const Spielbilanz& bilanz, Tippart art) {
    return bilanz.mitTipp.at(static_cast<std::size_t>(art));
}

// The kinds of practice as the columns name them, indexed by Uebungsart: as the hints' columns
// name the kinds of hint.
constexpr std::array<std::string_view, anzahlUebungsarten> artnamen{
    "Vorzeichenregel", "Minus negative Zahl", "Plus negative Zahl", "Rechenreihenfolge"};

// Secure at the end, not yet, or never due in the game.
std::string Sicher(std::optional<bool> sicher) {
    return sicher ? JaNein(*sicher) : "\u2013";
}

std::string Schwerpunkt(const std::vector<Uebungsart>& arten) {
    std::string woerter;
    for (const Uebungsart art : arten) {
        if (!woerter.empty()) {
            woerter += ',';
        }
        woerter += Optionswort(art);
    }
    return woerter;
}

// One character of UTF-8 at the beginning of a text, and its length in bytes. A byte that
// begins no character, or a character cut short, is one byte of its own that is no character:
// a reader may drop it or show a replacement in its place.
struct Zeichen {
    std::optional<char32_t> wert;
    std::size_t laenge;
};

Zeichen ErstesZeichen(std::string_view text) {
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char erstes = byte(0);
    if (erstes < 0x80) {
        return {erstes, 1};
    }
    const std::size_t laenge = erstes >= 0xC2 && erstes < 0xE0   ? 2
                               : erstes >= 0xE0 && erstes < 0xF0 ? 3
                               : erstes >= 0xF0 && erstes < 0xF5 ? 4
                                                                 : 0;
    if (laenge == 0 || laenge > text.size()) {
        return {std::nullopt, 1};
    }
    char32_t wert = erstes & (0x7FU >> laenge);
    for (std::size_t i = 1; i < laenge; ++i) {
        if ((byte(i) & 0xC0U) != 0x80U) {
            return {std::nullopt, 1};
        }
        wert = (wert << 6U) | (byte(i) & 0x3FU);
    }
    return {wert, laenge};
}

// Unicode's white space, and the zero-width no-break space, which JavaScript's trim() takes
// away too: what a spreadsheet or a script may trim from the beginning of a field before it
// looks for a formula.
bool IstLeerraum(char32_t zeichen) {
    return (zeichen >= 0x09 && zeichen <= 0x0D) || zeichen == 0x20 || zeichen == 0x85 ||
           zeichen == 0xA0 || zeichen == 0x1680 || (zeichen >= 0x2000 && zeichen <= 0x200A) ||
           zeichen == 0x2028 || zeichen == 0x2029 || zeichen == 0x202F || zeichen == 0x205F ||
           zeichen == 0x3000 || zeichen == 0xFEFF;
}

// The signs that begin a formula, with their full-width and small forms and the minus sign,
// which an input method or a program may turn into the plain sign.
bool IstFormelzeichen(char32_t zeichen) {
    constexpr std::u32string_view formelzeichen =
        U"=+-@\uFF1D\uFF0B\uFF0D\uFF20\uFE66\uFE62\uFE63\uFE6B\u2212";
    return formelzeichen.find(zeichen) != std::u32string_view::npos;
}

// Whether the first character after any white space and any byte that is no character is a
// sign that begins a formula.
bool BeginntFormel(std::string_view name) {
    while (!name.empty()) {
        const Zeichen zeichen = ErstesZeichen(name);
        if (zeichen.wert && !IstLeerraum(*zeichen.wert)) {
            return IstFormelzeichen(*zeichen.wert);
        }
        name.remove_prefix(zeichen.laenge);
    }
    return false;
}

// The columns in their order, so that the names and the values of a line never part. Columns
// that come later stand after the ones before, so that a file begun by an earlier version
// keeps its columns where they were.
std::vector<Spalte> Spalten(const Spielbilanz& b, const Umstaende& u) {
    std::vector<Spalte> spalten{{
        {"Beginn", IsoZeit(u.beginn)},
        {"Ende", IsoZeit(u.ende)},
        {"Dauer (s)", Zahl(u.ende.sekunden - u.beginn.sekunden)},
        {"Anmeldename", u.anmeldename},
        {"Rechner", u.rechner},
        {"Startstufe", Zahl(b.startStufe)},
        {"Aufgaben", Zahl(b.gestellt)},
        {"Richtig im 1. Versuch", Zahl(b.richtigImVersuch[0])},
        {"Richtig im 2. Versuch", Zahl(b.richtigImVersuch[1])},
        {"Richtig im 3. Versuch", Zahl(b.richtigImVersuch[2])},
        {"Verloren", Zahl(b.verloren)},
        {"Offen am Ende", Zahl(OffenAmEnde(b))},
        {"Punkte am Ende", Zahl(b.punkte)},
        {"Stufe am Ende", Zahl(b.stufe)},
        {"H\u00f6chste Stufe", Zahl(b.hoechsteStufe)},
        {"Gewonnen", JaNein(b.gewonnen)},
        {"Tipp Vorzeichenregel", Zahl(MitTipp(b, Tippart::Vorzeichenregel))},
        {"Tipp Minus negative Zahl", Zahl(MitTipp(b, Tippart::MinusNegativeZahl))},
        {"Tipp Plus negative Zahl", Zahl(MitTipp(b, Tippart::PlusNegativeZahl))},
        {"Tipp Rechenreihenfolge", Zahl(MitTipp(b, Tippart::Rechenreihenfolge))},
        {"Tipp Vorzeichen", Zahl(MitTipp(b, Tippart::Vorzeichen))},
        {"Falsch ohne Tipp", Zahl(b.ohneTipp)},
        {"Version", u.version},
    }};
    for (std::size_t i = 0; i < anzahlUebungsarten; ++i) {
        const std::string art(artnamen.at(i));
        const Uebungszahlen& zahlen = b.uebung.at(i);
        spalten.push_back({"Fehler " + art, Zahl(zahlen.fehler)});
        spalten.push_back({"\u00dcbungen " + art, Zahl(zahlen.gestellt)});
        spalten.push_back(
            {"\u00dcbungen " + art + " im 1. Versuch richtig", Zahl(zahlen.richtigImErsten)});
        spalten.push_back({art + " sicher", Sicher(zahlen.sicher)});
    }
    spalten.push_back({"Wiederholte Aufgaben", Zahl(b.wiederholt)});
    spalten.push_back({"Wiederholte Aufgaben gel\u00f6st", Zahl(b.wiederholtGeloest)});
    spalten.push_back({"Schwerpunkt", Schwerpunkt(b.schwerpunkt)});
    return spalten;
}

template <typename Auswahl>
std::string Zeile(const Spielbilanz& b, const Umstaende& u, Auswahl auswahl) {
    std::string zeile;
    for (const Spalte& spalte : Spalten(b, u)) {
        if (!zeile.empty()) {
            zeile += ';';
        }
        zeile += CsvFeld(auswahl(spalte));
    }
    return zeile.append(zeilenende);
}

struct Datum {
    std::int64_t jahr;
    unsigned monat; // 1..12
    unsigned tag;   // 1..31
};

// The Gregorian date of a day counted from 1970-01-01. The years are counted from March, so
// that the leap day ends its year; 400 years are 146097 days.
Datum DatumAusTagen(std::int64_t tage) {
    const std::int64_t ab0000 = tage + 719468; // days from 0000-03-01 to 1970-01-01
    const std::int64_t aera = (ab0000 >= 0 ? ab0000 : ab0000 - 146096) / 146097;
    const auto inAera = static_cast<std::int64_t>(ab0000 - aera * 146097); // 0..146096
    const std::int64_t jahrInAera =
        (inAera - inAera / 1460 + inAera / 36524 - inAera / 146096) / 365; // 0..399
    const std::int64_t tagImJahr =
        inAera - (365 * jahrInAera + jahrInAera / 4 - jahrInAera / 100); // 0..365, from March
    const std::int64_t monatAbMaerz = (5 * tagImJahr + 2) / 153;         // 0..11
    const auto tagImMonat = static_cast<unsigned>(tagImJahr - (153 * monatAbMaerz + 2) / 5 + 1);
    const auto monat =
        static_cast<unsigned>(monatAbMaerz < 10 ? monatAbMaerz + 3 : monatAbMaerz - 9);
    const std::int64_t jahr = jahrInAera + aera * 400 + (monat <= 2 ? 1 : 0);
    return {jahr, monat, tagImMonat};
}

} // namespace

std::vector<std::string> Spaltennamen() {
    std::vector<std::string> namen;
    for (Spalte& spalte : Spalten(Spielbilanz{}, Umstaende{})) {
        namen.push_back(std::move(spalte.name));
    }
    return namen;
}

// RFC 4180: a field that holds the separator, a quote or a line end stands in quotes, and a
// quote inside is doubled. A comma and a tab are quoted as well: an import that splits at them
// too, as a spreadsheet's can be set to, would split "Müller, Anna" or the focus
// "minus-negativ,plus-negativ" and move every column after them.
std::string CsvFeld(std::string_view text) {
    if (text.find_first_of(";,\t\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string feld = "\"";
    for (const char zeichen : text) {
        feld += zeichen;
        if (zeichen == '"') {
            feld += '"';
        }
    }
    return feld + '"';
}

std::string AlsText(std::string_view name) {
    std::string text;
    if (!name.empty() && (name.front() == '\t' || name.front() == '\r' || BeginntFormel(name))) {
        text += '\'';
    }
    return text.append(name);
}

std::string_view Artname(Uebungsart art) {
    return artnamen.at(static_cast<std::size_t>(art));
}

std::string Dateianfang() {
    return "\xEF\xBB\xBF" +
           Zeile(Spielbilanz{}, Umstaende{}, [](const Spalte& spalte) { return spalte.name; });
}

std::string Datensatz(const Spielbilanz& bilanz, const Umstaende& umstaende) {
    return Zeile(bilanz, umstaende,
                 [](const Spalte& spalte) { return std::string_view(spalte.wert); });
}

std::string IsoZeit(Zeitpunkt zeit) {
    constexpr std::int64_t tag = 24 * 60 * 60;
    const std::int64_t ortssekunden = zeit.sekunden + std::int64_t{zeit.minutenOstwaerts} * 60;
    const std::int64_t tage = ortssekunden / tag - (ortssekunden % tag < 0 ? 1 : 0);
    const std::int64_t imTag = ortssekunden - tage * tag;
    const Datum datum = DatumAusTagen(tage);
    const std::int32_t abstand = std::abs(zeit.minutenOstwaerts);
    const char vorzeichen = zeit.minutenOstwaerts < 0 ? '-' : '+';
    // The years of every record, digit by digit: reading a class's file writes each of its
    // moments again, and printf took the most of that time in WebAssembly.
    if (datum.jahr >= 0 && datum.jahr <= 9999 && abstand >= 0) {
        std::string iso = "0000-00-00T00:00:00+00:00";
        const auto zwei = [&iso](std::size_t stelle, std::int64_t wert) {
            iso[stelle] = static_cast<char>('0' + wert / 10);
            iso[stelle + 1] = static_cast<char>('0' + wert % 10);
        };
        zwei(0, datum.jahr / 100);
        zwei(2, datum.jahr % 100);
        zwei(5, datum.monat);
        zwei(8, datum.tag);
        zwei(11, imTag / 3600);
        zwei(14, imTag / 60 % 60);
        zwei(17, imTag % 60);
        iso[19] = vorzeichen;
        zwei(20, abstand / 60 % 100);
        zwei(23, abstand % 60);
        return iso;
    }
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04lld-%02u-%02uT%02d:%02d:%02d%c%02d:%02d",
                  static_cast<long long>(datum.jahr), datum.monat, datum.tag,
                  static_cast<int>(imTag / 3600), static_cast<int>(imTag / 60 % 60),
                  static_cast<int>(imTag % 60), vorzeichen, abstand / 60 % 100, abstand % 60);
    return text.data();
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "datensatz.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace minurix {

namespace {

// Every line, the header line as well as each record, ends with this CRLF; Zeile appends it.
constexpr std::string_view zeilenende = "\r\n";

// One column: its header name and its value for this game. Zeile takes one or the other through
// its Auswahl.
struct Spalte {
    std::string_view name;
    std::string wert;
};

std::string JaNein(bool wert) {
    return wert ? "ja" : "nein";
}

std::string Zahl(std::int64_t wert) {
    return std::to_string(wert);
}

// Indexes the counts by the Tippart's value. at() throws std::out_of_range where that value lies
// beyond the array.
std::int32_t MitTipp(const Spielbilanz& bilanz, Tippart art) {
    return bilanz.mitTipp.at(static_cast<std::size_t>(art));
}

// The columns in their order, so that the names and the values of a line never part.
std::array<Spalte, 23> Spalten(const Spielbilanz& b, const Umstaende& u) {
    // Dateianfang also calls this, with a default Spielbilanz and Umstaende, and keeps only the
    // names. So every value here must be computable from default members, for example IsoZeit(0)
    // and a duration of 0.
    return {{
        {"Beginn", IsoZeit(u.beginn)},
        {"Ende", IsoZeit(u.ende)},
        {"Dauer (s)", Zahl(static_cast<std::int64_t>(u.ende - u.beginn))},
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
}

// RFC 4180: a field that holds the separator, a quote or a line end stands in quotes, and a
// quote inside is doubled.
std::string Feld(std::string_view text) {
    // A field without ';', '"', CR or LF goes out unchanged. a"b becomes "a""b".
    if (text.find_first_of(";\"\r\n") == std::string_view::npos) {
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

// The views that auswahl returns point into the array from Spalten. That array lives through the
// range-for, and Feld copies each view before the next column.
template <typename Auswahl>
std::string Zeile(const Spielbilanz& b, const Umstaende& u, Auswahl auswahl) {
    std::string zeile;
    for (const Spalte& spalte : Spalten(b, u)) {
        if (!zeile.empty()) {
            zeile += ';';
        }
        zeile += Feld(auswahl(spalte));
    }
    return zeile.append(zeilenende);
}

} // namespace

// These three bytes are the UTF-8 byte order mark, placed ahead of the header line.
std::string Dateianfang() {
    return "\xEF\xBB\xBF" +
           Zeile(Spielbilanz{}, Umstaende{}, [](const Spalte& spalte) { return spalte.name; });
}

std::string Datensatz(const Spielbilanz& bilanz, const Umstaende& umstaende) {
    return Zeile(bilanz, umstaende,
                 [](const Spalte& spalte) { return std::string_view(spalte.wert); });
}

std::string IsoZeit(std::time_t zeit) {
    std::tm ortszeit{};
    // localtime_r fills tm_gmtoff with the zone's offset in seconds east of UTC at that moment.
    localtime_r(&zeit, &ortszeit);
    // Minutes east of UTC; every zone lies within a day of it.
    const auto abstand = static_cast<int>(ortszeit.tm_gmtoff / 60);
    std::array<char, 64> text{};
    // The offset is printed as hours and minutes. A tm_gmtoff of 3600 gives abstand 60 and
    // "+01:00"; -12600 gives abstand -210 and "-03:30".
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d",
                  ortszeit.tm_year + 1900, ortszeit.tm_mon + 1, ortszeit.tm_mday, ortszeit.tm_hour,
                  ortszeit.tm_min, ortszeit.tm_sec, abstand < 0 ? '-' : '+',
                  std::abs(abstand) / 60 % 100, std::abs(abstand) % 60);
    // The string ends at the NUL that snprintf wrote.
    return text.data();
}

} // namespace minurix

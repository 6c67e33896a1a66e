// SPDX-License-Identifier: GPL-3.0-or-later
#include "ergebnisleser.h"

#include "csvzeilen.h"
#include "feldtext.h"
#include "lernhilfe/uebungsart.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

namespace minurix {

namespace {

// Removed from the start of the text, and from a header line's first field further down, before
// anything is compared.
constexpr std::string_view bom = "\xEF\xBB\xBF";

// The quotes placed around field names and values in the German messages.
std::string InAnfuehrung(std::string_view text) {
    return "\u201e" + std::string(text) + "\u201c";
}

// Days from 1970-01-01 to a Gregorian date, with the years counted from March as IsoZeit does.
std::int64_t TageAusDatum(std::int64_t jahr, std::int64_t monat, std::int64_t tag) {
    // January and February count as months of the previous year, so the leap day closes a year;
    // the era divides floored, also for negative years. Trace for 1970-01-01: ab 1969, aera 4,
    // jahrInAera 369, tagImJahr 306, tagInAera 135080, and 4 * 146097 + 135080 - 719468 = 0.
    const std::int64_t ab = monat <= 2 ? jahr - 1 : jahr;
    const std::int64_t aera = (ab >= 0 ? ab : ab - 399) / 400;
    const std::int64_t jahrInAera = ab - aera * 400; // 0..399
    // Month index 0 is March: (153 * m + 2) / 5 gives the days before that month in the
    // March-based year, 0 for March and 31 for April.
    const std::int64_t tagImJahr = (153 * (monat > 2 ? monat - 3 : monat + 9) + 2) / 5 + tag - 1;
    const std::int64_t tagInAera = jahrInAera * 365 + jahrInAera / 4 - jahrInAera / 100 + tagImJahr;
    return aera * 146097 + tagInAera - 719468;
}

// Only a non-empty run of ASCII digits, with no sign or blank; a value too large for int64 fails
// in from_chars.
bool Ziffern(std::string_view text, std::int64_t& wert) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char zeichen) {
            return zeichen >= '0' && zeichen <= '9';
        })) {
        return false;
    }
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    return fehler == std::errc{} && ende == text.data() + text.size();
}

// A moment as IsoZeit writes it, 2026-03-02T08:15:00+01:00; only a real date and time.
std::optional<Zeitpunkt> ZeitAusIso(std::string_view text) {
    std::int64_t jahr = 0, monat = 0, tag = 0, stunde = 0, minute = 0, sekunde = 0;
    std::int64_t abstandStunden = 0, abstandMinuten = 0;
    // The layout is fixed at 25 bytes, so a text without seconds or without a numeric offset is
    // refused.
    if (text.size() != 25 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || (text[19] != '+' && text[19] != '-') ||
        text[22] != ':' || !Ziffern(text.substr(0, 4), jahr) ||
        !Ziffern(text.substr(5, 2), monat) || !Ziffern(text.substr(8, 2), tag) ||
        !Ziffern(text.substr(11, 2), stunde) || !Ziffern(text.substr(14, 2), minute) ||
        !Ziffern(text.substr(17, 2), sekunde) || !Ziffern(text.substr(20, 2), abstandStunden) ||
        !Ziffern(text.substr(23, 2), abstandMinuten)) {
        return std::nullopt;
    }
    const std::int64_t abstand =
        (text[19] == '-' ? -1 : 1) * (abstandStunden * 60 + abstandMinuten);
    // An offset beyond 23:59 either way is refused.
    if (std::abs(abstand) > 1439) {
        return std::nullopt;
    }
    Zeitpunkt zeit;
    zeit.minutenOstwaerts = static_cast<std::int32_t>(abstand);
    // The local time less the offset gives seconds since 1970 in UTC: 08:15:00+01:00 on 1970-01-01
    // is 29700 - 3600 = 26100.
    zeit.sekunden = TageAusDatum(jahr, monat, tag) * 86400 + stunde * 3600 + minute * 60 + sekunde -
                    abstand * 60;
    // A month 13, a 30 February or an hour 25 come out as another moment than the text says.
    if (IsoZeit(zeit) != text) {
        return std::nullopt;
    }
    return zeit;
}

// Reads the fields of one record by their column, keeping the first reason it is none.
class Feldleser {
public:
    // Holds references to the line's fields and the column names, so it must not outlive them.
    // Each reader records a bad field through Falsch and returns a neutral value, so the caller
    // can read every column and report only the first fault.
    Feldleser(const std::vector<std::string>& felder, const std::vector<std::string>& namen)
        : felder_(felder), namen_(namen) {}

    // Both bounds are inclusive; a leading '-' is taken off before the digits are read and put
    // back afterwards, so "-" or "+5" is no integer. Zahl(5, 1, 4) on "7" records "keine Zahl von
    // 1 bis 4".
    std::int32_t Zahl(std::size_t spalte, std::int32_t von = 0,
                      std::int32_t bis = std::numeric_limits<std::int32_t>::max()) {
        const std::string& text = felder_.at(spalte);
        const bool negativ = !text.empty() && text.front() == '-';
        std::int64_t wert = 0;
        if (!Ziffern(std::string_view(text).substr(negativ ? 1 : 0), wert) ||
            wert > std::numeric_limits<std::int32_t>::max()) {
            Falsch(spalte, "keine ganze Zahl");
            return 0;
        }
        wert = negativ ? -wert : wert;
        if (wert < von || wert > bis) {
            Falsch(spalte, "keine Zahl von " + std::to_string(von) +
                               (bis == std::numeric_limits<std::int32_t>::max()
                                    ? " an"
                                    : " bis " + std::to_string(bis)));
            return 0;
        }
        return static_cast<std::int32_t>(wert);
    }

    Zeitpunkt Zeit(std::size_t spalte) {
        if (const std::optional<Zeitpunkt> zeit = ZeitAusIso(felder_.at(spalte))) {
            return *zeit;
        }
        Falsch(spalte, "kein Zeitpunkt wie 2026-03-02T08:15:00+01:00");
        return {};
    }

    bool JaNein(std::size_t spalte) {
        const std::string& text = felder_.at(spalte);
        // Anything but "ja" or "nein" is recorded, and the result is then false.
        if (text != "ja" && text != "nein") {
            Falsch(spalte, "weder \u201eja\u201c noch \u201enein\u201c");
        }
        return text == "ja";
    }

    std::optional<bool> Sicher(std::size_t spalte) {
        // An en dash in the field means no value.
        if (felder_.at(spalte) == "\u2013") {
            return std::nullopt;
        }
        return JaNein(spalte);
    }

    // A comma-separated list of exercise kinds. An empty field gives an empty list, and an unknown
    // word or a trailing comma records the column and also gives an empty list.
    std::vector<Uebungsart> Arten(std::size_t spalte) {
        std::vector<Uebungsart> arten;
        std::string_view rest = felder_.at(spalte);
        while (!rest.empty()) {
            const std::size_t komma = rest.find(',');
            const std::optional<Uebungsart> art = UebungsartAusWort(rest.substr(0, komma));
            if (!art) {
                Falsch(spalte, "keine Liste der Arten der \u00dcbung");
                return {};
            }
            arten.push_back(*art);
            rest = komma == std::string_view::npos ? std::string_view() : rest.substr(komma + 1);
            if (komma != std::string_view::npos && rest.empty()) {
                Falsch(spalte, "keine Liste der Arten der \u00dcbung");
                return {};
            }
        }
        return arten;
    }

    std::string Text(std::size_t spalte) { return felder_.at(spalte); }

    // A figure that contradicts another.
    void Widerspruch(std::string satz) {
        // Only the first reason is kept, so the message names the first fault found in reading
        // order.
        if (!grund) {
            grund = std::move(satz);
        }
    }

    [[nodiscard]] const std::string& Name(std::size_t spalte) const { return namen_.at(spalte); }

    std::optional<std::string> grund;

private:
    void Falsch(std::size_t spalte, const std::string& was) {
        Widerspruch("Im Feld " + InAnfuehrung(namen_.at(spalte)) + " steht " +
                    InAnfuehrung(Gekuerzt(felder_.at(spalte))) + ", " + was + ".");
    }

    const std::vector<std::string>& felder_;
    const std::vector<std::string>& namen_;
};

// The record of a line with enough fields, or the reason it is none.
std::optional<Spiel> SpielAusFeldern(const std::vector<std::string>& felder,
                                     const std::vector<std::string>& namen, std::string& grund) {
    // Every column is read before any check across columns, and reading goes on after a fault, so
    // a bad field wins over any contradiction.
    Feldleser leser(felder, namen);
    Spiel spiel;
    Spielbilanz& b = spiel.bilanz;
    Umstaende& u = spiel.umstaende;
    u.beginn = leser.Zeit(0);
    u.ende = leser.Zeit(1);
    // Duration and points may be negative, so their lower bound is the int32 minimum.
    const std::int32_t dauer = leser.Zahl(2, std::numeric_limits<std::int32_t>::min());
    u.anmeldename = leser.Text(3);
    u.rechner = leser.Text(4);
    b.startStufe = leser.Zahl(5, 1, 4);
    b.gestellt = leser.Zahl(6);
    for (std::size_t i = 0; i < b.richtigImVersuch.size(); ++i) {
        b.richtigImVersuch.at(i) = leser.Zahl(7 + i);
    }
    b.verloren = leser.Zahl(10);
    // At most one exercise can be open at the end; the count is checked against OffenAmEnde below.
    const std::int32_t offen = leser.Zahl(11, 0, 1);
    b.punkte = leser.Zahl(12, std::numeric_limits<std::int32_t>::min());
    b.stufe = leser.Zahl(13, 1, 5);
    b.hoechsteStufe = leser.Zahl(14, 1, 5);
    b.gewonnen = leser.JaNein(15);
    for (std::size_t i = 0; i < b.mitTipp.size(); ++i) {
        b.mitTipp.at(i) = leser.Zahl(16 + i);
    }
    b.ohneTipp = leser.Zahl(21);
    u.version = leser.Text(22);
    // Only a line longer than the earlier version's carries the exercise columns: four per entry
    // of uebung from spaltenFruehererFassung on (errors, posed, right at first try, sure), then
    // columns 39 to 41.
    spiel.mitUebung = felder.size() > spaltenFruehererFassung;
    if (spiel.mitUebung) {
        for (std::size_t i = 0; i < b.uebung.size(); ++i) {
            const std::size_t spalte = spaltenFruehererFassung + 4 * i;
            Uebungszahlen& zahlen = b.uebung.at(i);
            zahlen.fehler = leser.Zahl(spalte);
            zahlen.gestellt = leser.Zahl(spalte + 1);
            zahlen.richtigImErsten = leser.Zahl(spalte + 2);
            zahlen.sicher = leser.Sicher(spalte + 3);
            if (zahlen.richtigImErsten > zahlen.gestellt) {
                leser.Widerspruch(InAnfuehrung(leser.Name(spalte + 2)) + " ist mehr als " +
                                  InAnfuehrung(leser.Name(spalte + 1)) + ".");
            }
        }
        b.wiederholt = leser.Zahl(39);
        b.wiederholtGeloest = leser.Zahl(40);
        b.schwerpunkt = leser.Arten(41);
        if (b.wiederholtGeloest > b.wiederholt) {
            leser.Widerspruch(InAnfuehrung(leser.Name(40)) + " ist mehr als " +
                              InAnfuehrung(leser.Name(39)) + ".");
        }
    }
    if (u.anmeldename.empty()) {
        leser.Widerspruch("Das Feld " + InAnfuehrung(leser.Name(3)) + " ist leer.");
    }
    // The duration must be exactly end minus begin in seconds, e.g. 300 for 08:15:00 to 08:20:00
    // at the same offset.
    if (dauer != u.ende.sekunden - u.beginn.sekunden) {
        leser.Widerspruch(InAnfuehrung(leser.Name(2)) + " ist nicht die Zeit von " +
                          InAnfuehrung(leser.Name(0)) + " bis " + InAnfuehrung(leser.Name(1)) +
                          ".");
    }
    if (offen != OffenAmEnde(b)) {
        leser.Widerspruch(InAnfuehrung(leser.Name(6)) +
                          " sind nicht die gel\u00f6sten, die verlorenen und die offenen "
                          "zusammen.");
    }
    // The highest level must not lie below either the start level or the final one.
    if (b.hoechsteStufe < std::max(b.startStufe, b.stufe)) {
        leser.Widerspruch(InAnfuehrung(leser.Name(14)) + " liegt unter " +
                          InAnfuehrung(leser.Name(5)) + " oder " + InAnfuehrung(leser.Name(13)) +
                          ".");
    }
    if (leser.grund) {
        grund = *leser.grund;
        return std::nullopt;
    }
    return spiel;
}

// The header of a file of the earlier version, or of this one or a later one; with its byte
// order mark also further down, where files were joined.
bool IstKopfzeile(const std::vector<std::string>& felder, const std::vector<std::string>& namen) {
    // A line with exactly the earlier version's field count is compared on that many names. Any
    // other line must have at least all current names, and fields beyond them are allowed for a
    // later version. Callers pass only lines without a parse error, which have at least one field.
    const std::size_t anzahl =
        felder.size() == spaltenFruehererFassung ? felder.size() : namen.size();
    if (felder.size() < anzahl) {
        return false;
    }
    std::string_view erstes = felder.front();
    if (erstes.substr(0, bom.size()) == bom) {
        erstes.remove_prefix(bom.size());
    }
    return erstes == namen.front() &&
           std::equal(namen.begin() + 1, namen.begin() + anzahl, felder.begin() + 1);
}

} // namespace

// Reading stops early only for an empty text or a first line that is no header; every later bad
// line is collected with its number through NimmFehler, and reading goes on.
Ergebnisdatei LiesErgebnisdatei(std::string_view text) {
    Ergebnisdatei datei;
    if (text.substr(0, bom.size()) == bom) {
        text.remove_prefix(bom.size());
    }
    // A text holding only the byte order mark counts as empty too.
    if (text.empty()) {
        datei.keineErgebnisdatei = "Die Datei ist leer.";
        return datei;
    }
    const std::vector<std::string> namen = Spaltennamen();
    CsvZerleger zerleger(text);
    const CsvZeile kopf = zerleger.Naechste();
    if (kopf.fehler || !IstKopfzeile(kopf.felder, namen)) {
        datei.keineErgebnisdatei =
            "Die Datei ist keine Ergebnisdatei: ihre erste Zeile nennt nicht die Spalten " +
            InAnfuehrung(namen.at(0)) + ", " + InAnfuehrung(namen.at(1)) + ", " +
            InAnfuehrung(namen.at(2)) + " und so fort.";
        return datei;
    }
    // A last line without a line end is reported as cut off, even when it holds a whole record.
    while (!zerleger.AmEnde()) {
        const CsvZeile zeile = zerleger.Naechste();
        if (zeile.fehler) {
            datei.NimmFehler({zeile.nummer, *zeile.fehler});
            continue;
        }
        // Blank lines and repeated headers, as left where files were joined, are skipped silently.
        if ((zeile.felder.size() == 1 && zeile.felder.front().empty()) ||
            IstKopfzeile(zeile.felder, namen)) {
            continue;
        }
        // A line with fewer fields than the earlier version, or with a count between the earlier
        // and the current one, is refused; a line with more fields than the current count is read.
        if (zeile.felder.size() != spaltenFruehererFassung && zeile.felder.size() < namen.size()) {
            datei.NimmFehler({zeile.nummer, "Die Zeile hat " + std::to_string(zeile.felder.size()) +
                                                " Felder, ein Datensatz hat " +
                                                std::to_string(spaltenFruehererFassung) + " oder " +
                                                std::to_string(namen.size()) + "."});
            continue;
        }
        std::string grund;
        if (std::optional<Spiel> spiel = SpielAusFeldern(zeile.felder, namen, grund)) {
            datei.spiele.push_back(std::move(*spiel));
        } else {
            datei.NimmFehler({zeile.nummer, std::move(grund)});
        }
    }
    return datei;
}

} // namespace minurix

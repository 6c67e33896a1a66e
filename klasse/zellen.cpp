// SPDX-License-Identifier: GPL-3.0-or-later
#include "zellen.h"

#include "feldtext.h"
#include "scoring/datensatz.h"

#include <algorithm>
#include <cassert>

namespace minurix {

namespace {

// The en dash shown in a cell whose value is missing.
constexpr std::string_view nichts = "\u2013";

// The count with ZahlText's thousands dots and the singular only for exactly 1: 1 gives "1 Spiel",
// 1234 gives "1.234 Spiele"; the count must not be negative, as it is cast to unsigned.
std::string Anzahl(std::int64_t zahl, std::string_view einzahl, std::string_view mehrzahl) {
    assert(zahl >= 0);
    return ZahlText(static_cast<std::uint64_t>(zahl)) + " " +
           std::string(zahl == 1 ? einzahl : mehrzahl);
}

std::string InAnfuehrung(std::string_view text) {
    return "\u201e" + std::string(text) + "\u201c";
}

} // namespace

std::string_view Spaltenname(Uebersichtsspalte spalte) {
    switch (spalte) {
    case Uebersichtsspalte::Name:
        return "Name";
    case Uebersichtsspalte::Spiele:
        return "Spiele";
    case Uebersichtsspalte::Spielzeit:
        return "Spielzeit";
    case Uebersichtsspalte::LetztesSpiel:
        return "Letztes Spiel";
    case Uebersichtsspalte::HoechsteStufe:
        return "H\u00f6chste Stufe";
    case Uebersichtsspalte::ErsterVersuch:
        return "Richtig im 1. Versuch";
    case Uebersichtsspalte::Verloren:
        return "Verloren";
    // The columns from Vorzeichenregel on map to Uebungsart by their offset, so both enums must
    // keep the kinds in the same order.
    default:
        return Artname(
            static_cast<Uebungsart>(static_cast<std::size_t>(spalte) -
                                    static_cast<std::size_t>(Uebersichtsspalte::Vorzeichenregel)));
    }
}

std::string_view ZeitraumName(Zeitraum zeitraum) {
    switch (zeitraum) {
    case Zeitraum::Heute:
        return "heute";
    case Zeitraum::DieseWoche:
        return "diese Woche";
    default:
        return "alle";
    }
}

std::string SpielzeitText(std::int64_t sekunden) {
    if (sekunden <= 0) {
        return "0 Min.";
    }
    // Rounded to the nearest minute: 29 s gives "unter 1 Min.", 30 s gives "1 Min.", 3690 s gives
    // 62 minutes, shown as "1 Std. 2 Min.", and 3600 s gives "1 Std." without minutes.
    const std::int64_t minuten = (sekunden + 30) / 60;
    if (minuten == 0) {
        return "unter 1 Min.";
    }
    const std::int64_t stunden = minuten / 60;
    const std::string rest = std::to_string(minuten % 60) + " Min.";
    if (stunden == 0) {
        return rest;
    }
    const std::string text = std::to_string(stunden) + " Std.";
    return minuten % 60 == 0 ? text : text + " " + rest;
}

std::string DatumText(Zeitpunkt zeit, std::int32_t minutenOstwaerts) {
    // 2026-12-17T08:15:00+01:00
    const std::string iso = IsoZeit({zeit.sekunden, minutenOstwaerts});
    // The search for the year's dash starts at 1 so that a minus sign before a year is not taken
    // for it; from that dash the month starts 1 and the day 4 further on, and the year is
    // everything before it.
    const std::size_t strich = iso.find('-', 1);
    assert(strich != std::string::npos);
    return iso.substr(strich + 4, 2) + "." + iso.substr(strich + 1, 2) + "." +
           iso.substr(0, strich);
}

std::string ProzentText(Anteil anteil) {
    // Prozent rounds half up; a share without any exercise shows the dash.
    const std::optional<std::int32_t> prozent = Prozent(anteil);
    return prozent ? std::to_string(*prozent) + " %" : std::string(nichts);
}

std::string ArtzellenText(Artzeile art) {
    std::string text(ArtstandWort(art.stand));
    // The mistakes are named only when there are some, with "Fehler" for one and for many.
    if (art.fehler > 0) {
        text += ", " + Anzahl(art.fehler, "Fehler", "Fehler");
    }
    return text;
}

std::array<std::string, anzahlUebersichtsspalten> Zellen(const Schuelerzeile& zeile,
                                                         std::int32_t minutenOstwaerts) {
    const bool gespielt = zeile.spiele > 0;
    // The cells must follow the order of Uebersichtsspalte: the first seven are given here, the
    // kinds' cells are set by their offset from Vorzeichenregel.
    std::array<std::string, anzahlUebersichtsspalten> zellen{
        Gekuerzt(zeile.name),
        ZahlText(static_cast<std::uint64_t>(zeile.spiele)),
        SpielzeitText(zeile.spielzeit),
        zeile.letztesSpiel ? DatumText(*zeile.letztesSpiel, minutenOstwaerts) : std::string(nichts),
        zeile.hoechsteStufe ? std::to_string(*zeile.hoechsteStufe) : std::string(nichts),
        ProzentText(zeile.ersterVersuch),
        ZahlText(static_cast<std::uint64_t>(zeile.verloren)),
    };
    for (std::size_t art = 0; art < anzahlUebungsarten; ++art) {
        zellen.at(static_cast<std::size_t>(Uebersichtsspalte::Vorzeichenregel) + art) =
            gespielt ? ArtzellenText(zeile.arten.at(art)) : std::string(nichts);
    }
    return zellen;
}

namespace {

// The games of the line: the last verlaufHoechstens.
std::size_t ErstesGezeigtes(const std::vector<Anteil>& verlauf) {
    // The index of the first game shown, so that only the last verlaufHoechstens games appear; 0
    // when there are no more than that.
    return verlauf.size() > verlaufHoechstens ? verlauf.size() - verlaufHoechstens : 0;
}

} // namespace

std::string VerlaufInWorten(const std::vector<Anteil>& verlauf) {
    const std::size_t erstes = ErstesGezeigtes(verlauf);
    std::string text;
    if (erstes > 0) {
        text = "Die letzten " + ZahlText(verlaufHoechstens) + " von " + ZahlText(verlauf.size()) +
               " Spielen: ";
    }
    for (std::size_t i = erstes; i < verlauf.size(); ++i) {
        if (i > erstes) {
            text += "; ";
        }
        // Games are numbered from 1 over the whole verlauf, so after a cut the numbers go on from
        // the games left out.
        text += "Spiel " + ZahlText(i + 1) + ": " + ProzentText(verlauf.at(i));
    }
    return text;
}

Verlaufsbild VerlaufAlsLinie(const std::vector<Anteil>& verlauf) {
    // A game is 20 units wide, the share 0..100 % is 50 units high with a margin of 5 above and
    // below for the line's width and its dots.
    constexpr double schritt = 20;
    constexpr double rand = 5;
    constexpr double hoehe = 50;
    const std::size_t erstes = ErstesGezeigtes(verlauf);
    const std::size_t gezeigt = verlauf.size() - erstes;
    Verlaufsbild bild;
    // Each game keeps its x slot, so three shown games give a width of 10 + 2 × 20 = 50.
    bild.breite = 2 * rand + schritt * static_cast<double>(gezeigt == 0 ? 0 : gezeigt - 1);
    bild.hoehe = 2 * rand + hoehe;
    bild.oben = rand;
    bild.unten = rand + hoehe;
    for (std::size_t i = erstes; i < verlauf.size(); ++i) {
        const Anteil anteil = verlauf.at(i);
        // A game without an exercise over has no share and gets no dot, but its slot stays free.
        if (anteil.von == 0) {
            continue;
        }
        // 100 % lies at the top, y = 5, and 0 % at y = 55; 3 of 4 right gives 5 + 50 × 0.25 =
        // 17.5.
        bild.punkte.push_back({rand + schritt * static_cast<double>(i - erstes),
                               rand + hoehe * (1.0 - static_cast<double>(anteil.richtig) /
                                                         static_cast<double>(anteil.von))});
    }
    return bild;
}

std::string ArtbalkenInWorten(Uebungsart art,
                              const std::array<std::int32_t, anzahlArtstaende>& anzahl) {
    std::string text = std::string(Artname(art)) + ": ";
    // All four states are named in the order of Artstand, each with its count, even when it is 0.
    for (std::size_t stand = 0; stand < anzahlArtstaende; ++stand) {
        if (stand > 0) {
            text += ", ";
        }
        text += std::to_string(anzahl.at(stand)) + " " +
                std::string(ArtstandWort(static_cast<Artstand>(stand)));
    }
    return text;
}

std::int32_t SpieleDerZeilen(const std::vector<Schuelerzeile>& zeilen) {
    std::int32_t spiele = 0;
    for (const Schuelerzeile& zeile : zeilen) {
        spiele += zeile.spiele;
    }
    return spiele;
}

std::string Zusammenfassung(const std::vector<Schuelerzeile>& zeilen, Zeitraum zeitraum,
                            std::size_t dateien) {
    // Before any file is open the sentence says so, whatever rows there are.
    if (dateien == 0) {
        return "Noch keine Datei ge\u00f6ffnet.";
    }
    std::int32_t mitSpiel = 0;
    for (const Schuelerzeile& zeile : zeilen) {
        mitSpiel += zeile.spiele > 0 ? 1 : 0;
    }
    std::string satz;
    switch (zeitraum) {
    case Zeitraum::Heute:
        satz = "Heute: ";
        break;
    case Zeitraum::DieseWoche:
        satz = "Diese Woche: ";
        break;
    default:
        satz = "Insgesamt: ";
        break;
    }
    // The pupils counted are those with a game in the period; the total counts every row, those
    // without games too.
    satz += Anzahl(SpieleDerZeilen(zeilen), "Spiel", "Spiele") + " von " +
            ZahlText(static_cast<std::uint64_t>(mitSpiel)) + " der " + ZahlText(zeilen.size()) +
            " Sch\u00fclerinnen und Sch\u00fcler, aus " +
            Anzahl(static_cast<std::int64_t>(dateien), "Datei", "Dateien") + ".";
    return satz;
}

std::optional<std::string> Tabellenhinweis(std::size_t zeilen) {
    if (zeilen <= gezeigteZeilen) {
        return std::nullopt;
    }
    // Only tabled when the rows exceed gezeigteZeilen; the CSV export holds them all.
    return "Die Tabelle zeigt die ersten " + ZahlText(gezeigteZeilen) + " der " + ZahlText(zeilen) +
           " Sch\u00fclerinnen und Sch\u00fcler in dieser Ordnung; alle stehen in der "
           "Tabelle als CSV.";
}

std::string ZahlText(std::uint64_t zahl) {
    const std::string ziffern = std::to_string(zahl);
    std::string text;
    for (std::size_t i = 0; i < ziffern.size(); ++i) {
        // A dot goes before each full group of three digits counted from the right, never at the
        // front: 1234567 gives "1.234.567", 123456 gives "123.456".
        if (i > 0 && (ziffern.size() - i) % 3 == 0) {
            text += '.';
        }
        text += ziffern[i];
    }
    return text;
}

std::vector<std::string> Befundzeilen(const std::vector<Dateibefund>& befunde) {
    std::vector<const Dateibefund*> nachNamen;
    for (const Dateibefund& befund : befunde) {
        nachNamen.push_back(&befund);
    }
    // The files are listed by name, with equal names kept in the order given.
    std::stable_sort(nachNamen.begin(), nachNamen.end(),
                     [](const Dateibefund* a, const Dateibefund* b) { return a->name < b->name; });
    std::vector<std::string> zeilen;
    // One budget of named line errors shared by all files: files earlier by name use it up first,
    // and later files' errors are only counted.
    std::size_t nochZuNennen = genannteZeilenfehler;
    for (const Dateibefund* zeiger : nachNamen) {
        const Dateibefund& befund = *zeiger;
        if (befund.keineErgebnisdatei) {
            zeilen.push_back(befund.name + ": " + *befund.keineErgebnisdatei);
        }
        const std::size_t genannt = std::min(befund.fehler.size(), nochZuNennen);
        nochZuNennen -= genannt;
        for (std::size_t i = 0; i < genannt; ++i) {
            const Zeilenfehler& fehler = befund.fehler.at(i);
            zeilen.push_back(befund.name + ", Zeile " + ZahlText(fehler.zeile) + ": " +
                             fehler.grund);
        }
        // The errors not named plus those never kept: 5 kept, 2 named and weitereFehler 3 give 6
        // further lines.
        const std::size_t weitere = befund.fehler.size() - genannt + befund.weitereFehler;
        if (weitere == 0) {
            continue;
        }
        const bool eine = weitere == 1;
        if (genannt > 0) {
            zeilen.push_back(befund.name + ": und " + ZahlText(weitere) +
                             (eine ? " weitere Zeile, die kein Datensatz ist."
                                   : " weitere Zeilen, die keine Datens\u00e4tze sind."));
        } else {
            zeilen.push_back(
                befund.name + ": " + ZahlText(weitere) +
                (eine ? " Zeile ist kein Datensatz." : " Zeilen sind keine Datens\u00e4tze."));
        }
    }
    return zeilen;
}

std::string LesestandText(const Lesestand& stand) {
    constexpr std::uint64_t megabyte = std::uint64_t{1} << 20;
    // The share is rounded down and shows 100 % when there is nothing to read; the size is whole
    // megabytes rounded up, so 1.5 MB shows as 2 MB.
    const std::uint64_t prozent = stand.zuLesen == 0 ? 100 : stand.gelesen * 100 / stand.zuLesen;
    return "Die Dateien werden gelesen: " + std::to_string(prozent) + " % von " +
           ZahlText((stand.zuLesen + megabyte - 1) / megabyte) + " MB, gerade " +
           InAnfuehrung(stand.datei) + ".";
}

} // namespace minurix

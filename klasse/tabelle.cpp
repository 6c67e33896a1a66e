// SPDX-License-Identifier: GPL-3.0-or-later
#include "tabelle.h"

#include "feldtext.h"
#include "scoring/datensatz.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <tuple>

namespace minurix {

namespace {

// A name as a German dictionary orders it: capitals with small letters, the umlauts with their
// vowel and ß as ss; other bytes stay as they are.
std::string Ordnungsschluessel(std::string_view name) {
    std::string schluessel;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const std::string_view rest = name.substr(i);
        constexpr std::array<std::pair<std::string_view, std::string_view>, 7> ersatz{{
            {"\u00e4", "a"},
            {"\u00c4", "a"},
            {"\u00f6", "o"},
            {"\u00d6", "o"},
            {"\u00fc", "u"},
            {"\u00dc", "u"},
            {"\u00df", "ss"},
        }};
        const auto treffer = std::find_if(ersatz.begin(), ersatz.end(), [&](const auto& paar) {
            return rest.substr(0, paar.first.size()) == paar.first;
        });
        if (treffer != ersatz.end()) {
            schluessel += treffer->second;
            i += treffer->first.size() - 1;
            continue;
        }
        const char zeichen = name[i];
        schluessel +=
            zeichen >= 'A' && zeichen <= 'Z' ? static_cast<char>(zeichen - 'A' + 'a') : zeichen;
    }
    return schluessel;
}

std::optional<std::size_t> ArtDerSpalte(Uebersichtsspalte spalte) {
    if (spalte < Uebersichtsspalte::Vorzeichenregel) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(spalte) -
           static_cast<std::size_t>(Uebersichtsspalte::Vorzeichenregel);
}

bool Fehlt(const Schuelerzeile& zeile, Uebersichtsspalte spalte) {
    if (const std::optional<std::size_t> art = ArtDerSpalte(spalte)) {
        return zeile.arten.at(*art).stand == Artstand::Unbekannt;
    }
    switch (spalte) {
    case Uebersichtsspalte::LetztesSpiel:
        return !zeile.letztesSpiel;
    case Uebersichtsspalte::HoechsteStufe:
        return !zeile.hoechsteStufe;
    case Uebersichtsspalte::ErsterVersuch:
        return zeile.ersterVersuch.von == 0;
    default:
        return false;
    }
}

// Never due, secure, due: from what needs the teacher least to what needs them most.
int Rang(Artstand stand) {
    switch (stand) {
    case Artstand::NieFaellig:
        return 0;
    case Artstand::Sicher:
        return 1;
    default:
        return 2;
    }
}

// Negative, 0 or positive as a comes before, with or after b, smallest first; both have a value.
// The names are compared by their keys in SortiereUebersicht.
int Vergleiche(const Schuelerzeile& a, const Schuelerzeile& b, Uebersichtsspalte spalte) {
    const auto drei = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (const std::optional<std::size_t> art = ArtDerSpalte(spalte)) {
        const Artzeile& x = a.arten.at(*art);
        const Artzeile& y = b.arten.at(*art);
        return drei(std::make_pair(Rang(x.stand), x.fehler),
                    std::make_pair(Rang(y.stand), y.fehler));
    }
    switch (spalte) {
    case Uebersichtsspalte::Spiele:
        return drei(a.spiele, b.spiele);
    case Uebersichtsspalte::Spielzeit:
        return drei(a.spielzeit, b.spielzeit);
    case Uebersichtsspalte::LetztesSpiel:
        return drei(a.letztesSpiel->sekunden, b.letztesSpiel->sekunden);
    case Uebersichtsspalte::HoechsteStufe:
        return drei(*a.hoechsteStufe, *b.hoechsteStufe);
    case Uebersichtsspalte::ErsterVersuch:
        return drei(std::int64_t{a.ersterVersuch.richtig} * b.ersterVersuch.von,
                    std::int64_t{b.ersterVersuch.richtig} * a.ersterVersuch.von);
    default:
        return drei(a.verloren, b.verloren);
    }
}

std::string Zahl(std::int64_t wert) {
    return std::to_string(wert);
}

} // namespace

void SortiereUebersicht(std::vector<Schuelerzeile>& zeilen, Uebersichtsspalte spalte,
                        bool absteigend) {
    // Each name's key once, not at every comparison: a class of 70,000 made-up names would
    // otherwise take the page a second to sort.
    struct Eintrag {
        std::string schluessel;
        Schuelerzeile* zeile;
    };
    std::vector<Eintrag> eintraege;
    eintraege.reserve(zeilen.size());
    // The key of a name's beginning only: no real name is longer, and the whole name decides
    // between two that begin alike.
    constexpr std::size_t schluessellaenge = 4 * laengsterFeldtext;
    for (Schuelerzeile& zeile : zeilen) {
        eintraege.push_back(
            {Ordnungsschluessel(std::string_view(zeile.name).substr(0, schluessellaenge)), &zeile});
    }
    const auto nachNamen = [](const Eintrag& a, const Eintrag& b) {
        return std::tie(a.schluessel, a.zeile->name) < std::tie(b.schluessel, b.zeile->name);
    };
    std::stable_sort(eintraege.begin(), eintraege.end(), [&](const Eintrag& x, const Eintrag& y) {
        const Schuelerzeile& a = *x.zeile;
        const Schuelerzeile& b = *y.zeile;
        const bool ohneA = Fehlt(a, spalte);
        const bool ohneB = Fehlt(b, spalte);
        if (ohneA != ohneB) {
            return ohneB;
        }
        const int vergleich = ohneA || spalte == Uebersichtsspalte::Name
                                  ? (nachNamen(x, y) ? -1 : (nachNamen(y, x) ? 1 : 0))
                                  : Vergleiche(a, b, spalte);
        if (vergleich != 0) {
            return absteigend && !ohneA ? vergleich > 0 : vergleich < 0;
        }
        return nachNamen(x, y);
    });
    std::vector<Schuelerzeile> sortiert;
    sortiert.reserve(zeilen.size());
    for (Eintrag& eintrag : eintraege) {
        sortiert.push_back(std::move(*eintrag.zeile));
    }
    zeilen = std::move(sortiert);
}

std::optional<std::int32_t> Prozent(Anteil anteil) {
    if (anteil.von == 0) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>((std::int64_t{anteil.richtig} * 200 + anteil.von) /
                                     (std::int64_t{anteil.von} * 2));
}

std::string_view ArtstandWort(Artstand stand) {
    switch (stand) {
    case Artstand::Sicher:
        return "sicher";
    case Artstand::Faellig:
        return "f\u00e4llig";
    case Artstand::NieFaellig:
        return "nie f\u00e4llig";
    default:
        return "keine Angabe";
    }
}

std::string UebersichtAlsCsv(const std::vector<Schuelerzeile>& zeilen) {
    std::vector<std::string> kopf{"Anmeldename",
                                  "Spiele",
                                  "Spielzeit (s)",
                                  "Letztes Spiel",
                                  "H\u00f6chste Stufe",
                                  "Richtig im 1. Versuch (%)",
                                  "Verloren"};
    for (std::size_t art = 0; art < anzahlUebungsarten; ++art) {
        const std::string name(Artname(static_cast<Uebungsart>(art)));
        kopf.push_back(name);
        kopf.push_back("Fehler " + name);
    }
    const auto zeile = [](const std::vector<std::string>& felder) {
        std::string text;
        for (const std::string& feld : felder) {
            if (!text.empty()) {
                text += ';';
            }
            text += CsvFeld(feld);
        }
        return text + "\r\n";
    };
    std::string csv = "\xEF\xBB\xBF" + zeile(kopf);
    for (const Schuelerzeile& s : zeilen) {
        const std::optional<std::int32_t> prozent = Prozent(s.ersterVersuch);
        std::vector<std::string> felder{
            AlsText(s.name),
            Zahl(s.spiele),
            Zahl(s.spielzeit),
            s.letztesSpiel ? IsoZeit(*s.letztesSpiel) : "",
            s.hoechsteStufe ? Zahl(*s.hoechsteStufe) : "",
            prozent ? Zahl(*prozent) : "",
            Zahl(s.verloren),
        };
        // A pupil without a game in the period has no state, as the table's "–" says; "keine
        // Angabe" is for a game of the earlier version, which the spreadsheet must tell apart.
        for (const Artzeile& art : s.arten) {
            felder.emplace_back(s.spiele > 0 ? ArtstandWort(art.stand) : "");
            felder.push_back(Zahl(art.fehler));
        }
        csv += zeile(felder);
    }
    return csv;
}

} // namespace minurix

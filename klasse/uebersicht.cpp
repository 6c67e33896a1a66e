// SPDX-License-Identifier: GPL-3.0-or-later
#include "uebersicht.h"

#include <algorithm>
#include <map>

namespace minurix {

namespace {

// A game without the practice part gives Unbekannt; otherwise an absent sicher value means no
// mistake of the kind in that game, and true or false picks secure or due.
Artstand StandAmEnde(const Spiel& spiel, std::size_t art) {
    if (!spiel.mitUebung) {
        return Artstand::Unbekannt;
    }
    const std::optional<bool> sicher = spiel.bilanz.uebung.at(art).sicher;
    if (!sicher) {
        return Artstand::NieFaellig;
    }
    return *sicher ? Artstand::Sicher : Artstand::Faellig;
}

// Counts exercises solved at the first, second or third attempt plus those lost; with 6, 2 and 1
// right and 1 lost that is 6 of 10.
Anteil ErsterVersuch(const Spielbilanz& b) {
    return {b.richtigImVersuch[0],
            b.richtigImVersuch[0] + b.richtigImVersuch[1] + b.richtigImVersuch[2] + b.verloren};
}

} // namespace

std::vector<Schuelerzeile> Uebersicht(const std::vector<Spiel>& spiele, Zeitraum zeitraum,
                                      Zeitpunkt jetzt) {
    // The map orders the rows by name, and operator[] makes an entry for every name even when none
    // of its games is in the period, so that pupil still gets a row with zero games.
    std::map<std::string, std::vector<const Spiel*>> nachName;
    for (const Spiel& spiel : spiele) {
        std::vector<const Spiel*>& seine = nachName[spiel.umstaende.anmeldename];
        if (ImZeitraum(spiel.umstaende.beginn, zeitraum, jetzt)) {
            seine.push_back(&spiel);
        }
    }
    std::vector<Schuelerzeile> zeilen;
    for (auto& [name, seine] : nachName) {
        // Sorted by start so that letztesSpiel ends on the latest start, verlauf runs in start
        // order and the last game sets each kind's stand; equal starts keep the order of the
        // records.
        std::stable_sort(seine.begin(), seine.end(), [](const Spiel* a, const Spiel* b) {
            return a->umstaende.beginn.sekunden < b->umstaende.beginn.sekunden;
        });
        Schuelerzeile zeile;
        zeile.name = name;
        for (const Spiel* spiel : seine) {
            const Spielbilanz& b = spiel->bilanz;
            ++zeile.spiele;
            zeile.spielzeit += spiel->umstaende.ende.sekunden - spiel->umstaende.beginn.sekunden;
            zeile.letztesSpiel = spiel->umstaende.beginn;
            // A first game is compared with 1, so a counted row shows a level of at least 1.
            zeile.hoechsteStufe = std::max(zeile.hoechsteStufe.value_or(1), b.hoechsteStufe);
            const Anteil anteil = ErsterVersuch(b);
            zeile.ersterVersuch.richtig += anteil.richtig;
            zeile.ersterVersuch.von += anteil.von;
            zeile.verlauf.push_back(anteil);
            zeile.verloren += b.verloren;
            for (std::size_t art = 0; art < anzahlUebungsarten; ++art) {
                // The stand is overwritten game by game, leaving the last game's, while the
                // mistakes add up over all games.
                zeile.arten.at(art).stand = StandAmEnde(*spiel, art);
                zeile.arten.at(art).fehler += b.uebung.at(art).fehler;
            }
        }
        zeilen.push_back(std::move(zeile));
    }
    return zeilen;
}

Artdiagramm DiagrammDerArten(const std::vector<Schuelerzeile>& zeilen) {
    Artdiagramm diagramm{};
    for (const Schuelerzeile& zeile : zeilen) {
        // Rows without games stay out of the chart; the others count under the index of their
        // stand, Unbekannt included.
        if (zeile.spiele == 0) {
            continue;
        }
        for (std::size_t art = 0; art < anzahlUebungsarten; ++art) {
            ++diagramm.at(art).at(static_cast<std::size_t>(zeile.arten.at(art).stand));
        }
    }
    return diagramm;
}

} // namespace minurix

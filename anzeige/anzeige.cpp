// SPDX-License-Identifier: GPL-3.0-or-later
#include "anzeige.h"

#include <array>
#include <utility>

namespace minurix {

Knopf EnterZiel(const Anzeige& anzeige, Knopf fokus) {
    // Listed in creation order, so the second loop returns the first marked enabled button, which
    // is the tie rule of Knopf.
    const std::array<std::pair<Knopf, const Knopfstand*>, 4> knoepfe{{
        {Knopf::AufgabeB, &anzeige.aufgabeB},
        {Knopf::EndeB, &anzeige.endeB},
        {Knopf::CheckB, &anzeige.checkB},
        {Knopf::DokuB, &anzeige.dokuB},
    }};
    for (const auto& [knopf, stand] : knoepfe) {
        if (knopf == fokus && stand->aktiv) {
            return knopf;
        }
    }
    // Reached where fokus is Keiner or a disabled button; Abgeschlossen always passes Keiner, so
    // there only this loop decides.
    for (const auto& [knopf, stand] : knoepfe) {
        if (stand->aktiv && stand->markiert) {
            return knopf;
        }
    }
    return Knopf::Keiner;
}

} // namespace minurix

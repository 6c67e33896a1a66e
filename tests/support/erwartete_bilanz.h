// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scoring/spielbilanz.h"

#include <array>
#include <cstdint>

namespace minurix::testhilfe {

using Uebungen = std::array<Uebungszahlen, anzahlUebungsarten>;

// The tally that a game is to come to, its fields in the order of the record's columns; a game
// that ends at level 5 is won.
inline Spielbilanz Bilanz(std::int32_t startStufe, std::int32_t gestellt,
                          std::array<std::int32_t, 3> richtig, std::int32_t verloren,
                          std::int32_t punkte, std::int32_t stufe, std::int32_t hoechste,
                          std::array<std::int32_t, anzahlTipparten> mitTipp, std::int32_t ohneTipp,
                          Uebungen uebung = {}, std::int32_t wiederholt = 0,
                          std::int32_t wiederholtGeloest = 0) {
    Spielbilanz bilanz;
    bilanz.startStufe = startStufe;
    bilanz.gestellt = gestellt;
    bilanz.richtigImVersuch = richtig;
    bilanz.verloren = verloren;
    bilanz.punkte = punkte;
    bilanz.stufe = stufe;
    bilanz.hoechsteStufe = hoechste;
    bilanz.gewonnen = stufe == 5;
    bilanz.mitTipp = mitTipp;
    bilanz.ohneTipp = ohneTipp;
    bilanz.uebung = uebung;
    bilanz.wiederholt = wiederholt;
    bilanz.wiederholtGeloest = wiederholtGeloest;
    return bilanz;
}

} // namespace minurix::testhilfe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/aufgabe.h"
#include "engine/term.h"
#include "skript_zufall.h"

#include <cstdint>
#include <string>

namespace minurix::testhilfe {

// The value of an exercise, computed by the engine on a copy.
inline std::int32_t WertVon(Aufgabe aufgabe) {
    std::string term;
    bool gueltig = true;
    return BaueTerm(aufgabe, term, gueltig);
}

// Exercises with known points, for bringing a game into a state of play.
// 5 - (-2) - 7 + 3 = 3 at level 1: 1 x 3 x 1 = 3 points.
inline const Aufgabe fuenf = MacheAufgabe(5, -2, 7, 3, 1, 1, 0, 0);
// Three subtractions at level 1 earn 1 x 4 x 1 = 4 points each; three of them reach level 2.
inline const Aufgabe minusSechs[] = {
    MacheAufgabe(9, 1, 1, 1, 1, 1, 1, 0), // 6
    MacheAufgabe(9, 1, 1, 2, 1, 1, 1, 0), // 5
    MacheAufgabe(9, 1, 1, 3, 1, 1, 1, 0), // 4
};
// (-14)^4 = 38416 at level 2 earns 961 x 7 x 2 points, far beyond the 500 that win.
inline const Aufgabe riesig = MacheAufgabe(-14, -14, -14, -14, 2, 2, 2, 0);

} // namespace minurix::testhilfe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tipp.h"

#include <cstdint>
#include <vector>

namespace minurix {

struct Aufgabe;

// A typical mistake made in working the exercise out, and the wrong value it leads to.
struct Fehlrechnung {
    Tipp tipp;
    std::int32_t wert; // never the right value
};

// Every typical mistake that leads the exercise to a value other than the right one. A slip at
// one operation counts only where every division of the slipped working still comes out even,
// and so does a wrong shape. In the order the hints are looked for: the sign rules, subtracting
// a negative number, adding one, each at the lowest operation first; then working from left to
// right, dropping the brackets, and last the sign of the whole. Empty for an exercise whose own
// divisions do not come out even.
[[nodiscard]] std::vector<Fehlrechnung> Fehlrechnungen(const Aufgabe& aufgabe);

} // namespace minurix

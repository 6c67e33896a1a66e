// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace minurix {

struct Aufgabe;
class Zufallsquelle;

// Passes 1..1999 draw ordinary exercises; pass 2000 and, if its value repeats, pass 2001 take
// the fallback exercise, so no generation runs more than 2001 passes.
inline constexpr int ErsatzDurchlauf = 2000;
inline constexpr int LetzterDurchlauf = 2001;

struct NeueAufgabeErgebnis {
    std::string term;
    std::int32_t wert = 0;
    int durchlaeufe = 0; // 1..2001
};

// Draws and builds until every division is exact and the value differs from letztesErgebnis,
// runs proDurchlauf after every pass, leaves the exercise in aufgabe and its value in
// letztesErgebnis.
[[nodiscard]] NeueAufgabeErgebnis NeueAufgabe(Aufgabe& aufgabe, std::int32_t& letztesErgebnis,
                                              std::int32_t stufe, Zufallsquelle& zufall,
                                              const std::function<void()>& proDurchlauf);

} // namespace minurix

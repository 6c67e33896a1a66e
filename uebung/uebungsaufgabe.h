// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/generierung.h"
#include "lernhilfe/uebungsart.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace minurix {

struct Aufgabe;
class Zufallsquelle;

// A practice draw runs the passes an ordinary generation runs before its fallback, and gives up
// after them: the fallback is no drawn exercise and is chosen for no kind.
inline constexpr int UebungsDurchlaeufe = ErsatzDurchlauf - 1;

// Draws an exercise of the level that practises the kind: a real exercise by the generation's
// rules (the level's numbers and operators, every division exact, a value other than
// letztesErgebnis), with the one added condition that it practises art. Runs proDurchlauf after
// every pass, as the ordinary generation does. Empty when the level cannot pose the kind, with no
// pass drawn, or when none of the UebungsDurchlaeufe passes finds one; the exercise in aufgabe is
// then whatever the last pass drew and letztesErgebnis is unchanged, so that the caller draws an
// ordinary exercise instead.
[[nodiscard]] std::optional<NeueAufgabeErgebnis>
NeueUebungsaufgabe(Aufgabe& aufgabe, std::int32_t& letztesErgebnis, std::int32_t stufe,
                   Uebungsart art, Zufallsquelle& zufall,
                   const std::function<void()>& proDurchlauf);

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "aufgabenbericht.h"
#include "lernhilfe/uebungsart.h"
#include "scoring/spielstand.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace minurix::klassenraum {

// What the core makes of a report.
struct Urteilsfolge {
    std::vector<Urteil> urteile; // one per attempt
    std::int32_t punkteNachher = 0;
    std::int32_t stufeNachher = 1; // 1..5
    bool geloest = false, verloren = false, offen = false, gewonnen = false;
    std::vector<Uebungsart> fehlerarten; // the kinds the wrong answers show, in their order
};

// Accepts a report only if the level can pose the exercise (numbers in the level's range,
// operators the level has, shape 0..4, divisions exact), the level is the one its points give,
// the attempts follow the game's rules (none after a right answer or the third), and the plan,
// where given, reads back. The verdicts and points are computed here from the exercise and the
// typed text, never taken from the page. Otherwise the reason in German words.
[[nodiscard]] std::variant<Urteilsfolge, std::string> PruefeBericht(const Aufgabenbericht& bericht);

} // namespace minurix::klassenraum

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "uebung/uebungsplan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace minurix {

// The teacher's levers, the same words on the command line and in the page's link: the level
// the game starts at, the kinds to practise, and no practice after mistakes. Messages are one
// German line (UTF-8), naming the lever as the pupil's teacher wrote it, "--stufe" or "stufe".

// The levels a game can start at, 1 to this; level 5 is the won game.
inline constexpr std::int32_t hoechsteStartstufe = 4;

// "1" to "4".
[[nodiscard]] std::optional<std::int32_t> StartstufeAus(std::string_view wert);
// The level's value is none of "1" to "4".
[[nodiscard]] std::string StufenFehler(std::string_view hebel, std::string_view wert);
// The level's lever without a value.
[[nodiscard]] std::string StufeFehlt(std::string_view hebel);

// The kinds of a comma-separated list, each once in the order given, blanks around a word
// ignored; or the message for a word that is no kind, or a list that names none.
[[nodiscard]] std::variant<std::vector<Uebungsart>, std::string>
UebungsartenAus(std::string_view wert, std::string_view hebel);
// The list's lever without a value.
[[nodiscard]] std::string UebungsartFehlt(std::string_view hebel);

// What a link asks of the game, read from its query's parameters, each a name and, after an
// "=", a value (already decoded from the URL's escapes): "stufe=N", "uebe=ART,ART",
// "ohne-uebung", in any order. Anything else, a lever twice, or a bad value starts no game.
// A class's link names only its class, "klasse=ZUGANG": the class server holds the teacher's
// levers for it, and the pupil's results go there.
struct Linkwahl {
    std::int32_t stufe = 1; // 1..4
    Uebungseinstellung uebung;
    std::string klasse; // the class's access word, 1..64 of A-Z a-z 0-9 - _; empty: no class
    std::string fehler; // empty where the link is good
};
[[nodiscard]] Linkwahl
LiesLink(const std::vector<std::pair<std::string, std::optional<std::string>>>& parameter);

// The query of a link that asks for this choice, in the link's words and without the "?", as
// LiesLink reads it back: "stufe=N" above level 1, "uebe=ART,ART" with a focus, "ohne-uebung"
// without the practice after mistakes, joined by "&"; empty for a game as it starts by itself.
// Its words need no escape in a URL.
[[nodiscard]] std::string Linktext(std::int32_t stufe, const Uebungseinstellung& uebung);

} // namespace minurix

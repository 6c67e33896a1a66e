// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lernhilfe/tipp.h"
#include "scoring/spielstand.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace minurix {

// The texts the window shows for what the game decides (UTF-8). In a caption a carriage return
// starts a new line.

// The comment beside the answer after a check.
[[nodiscard]] std::string_view Kommentar(Urteil urteil);

// The victory panel's caption, 74 characters.
inline constexpr std::string_view siegText = "\rSuper!!!\r\rDu hast mich geschafft!\r\r"
                                             "Ich kann nicht mehr!\r\rIch geb\u00B4s auf...";

struct Vorhaben;

// The tree panel's caption while it shows neither a hint nor why the exercise was posed.
inline constexpr std::string_view termbaumText = "Termbaum";

// The tree panel's caption: the hint after a wrong answer that leaves another attempt; while a
// practice or a repeated exercise is open, why it was posed; otherwise "Termbaum".
[[nodiscard]] std::string Baumueberschrift(const Vorhaben& vorhaben, bool offen,
                                           const std::optional<Tipp>& tipp);

// Why the exercise was posed, as its caption says: "Übung: Minus eine negative Zahl",
// "Wiederholung einer verlorenen Aufgabe"; empty for an ordinary exercise.
[[nodiscard]] std::string Anlasstext(const Vorhaben& vorhaben);

// "2. Versuch"
[[nodiscard]] std::string VersuchText(std::uint8_t versuch);

// A caption as a screen reader reads it, on one line: every run of line breaks and blanks as
// one blank, none at either end.
[[nodiscard]] std::string Einzeilig(std::string_view text);

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lernhilfe/loesungsweg.h"

#include <string>
#include <string_view>
#include <vector>

namespace minurix {

struct Pruefung;

// The words a screen reader speaks for what the game decides (UTF-8). Each message is said as
// sentences, so that the reader pauses between its parts.

// A term or an operator sign as it is to be said: each operator sign replaced by its word
// ("minus" for the dash, "mal" for the bullet), which would be read as punctuation, and the
// blanks folded.
[[nodiscard]] std::string Gesprochen(std::string_view term);

// "(-7) mal 3 ist (-21), dann (-21) minus 4 ist (-25), dann ..."
[[nodiscard]] std::string WegInWorten(const Loesungsweg& weg);

// "Lösungsweg: " and the way in words, without a final full stop.
[[nodiscard]] std::string Wegsatz(const Loesungsweg& weg);

// The parts one after the other, each ended as a sentence: "2. Versuch" gets a full stop,
// "Richtig!" keeps its own mark. Empty parts are left out.
[[nodiscard]] std::string Saetze(const std::vector<std::string>& teile);

struct Vorhaben;

// Once an exercise is posed: why it was posed, where it is no ordinary one, and the term in words.
[[nodiscard]] std::string AufgabenAnsage(const Vorhaben& vorhaben, std::string_view term);

// After a check: the verdict with the attempt and the hint; once lost, the right value and the
// way to it; then a level that changed; or the victory.
[[nodiscard]] std::string PruefAnsage(const Pruefung& pruefung);

// What the answer field tells of the last check, on one line: the comment with the attempt,
// the hint, and once lost the way; or the victory.
[[nodiscard]] std::string Antwortfeldbeschreibung(const Pruefung& pruefung);

// Said when the way to the value is shown, and when it is hidden again.
[[nodiscard]] std::string WegAnsage(const Loesungsweg& weg);
inline constexpr std::string_view wegAusgeblendet = "L\u00f6sungsweg ausgeblendet.";

} // namespace minurix

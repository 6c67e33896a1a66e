// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tipp.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace minurix {

struct Aufgabe;

// What the game can have a pupil practise, each from the hints of one kind: the six sign
// rules are one kind, and so are both ways of ignoring the order of operations.
enum class Uebungsart : std::uint8_t {
    Vorzeichenregel,
    MinusNegativeZahl,
    PlusNegativeZahl,
    Rechenreihenfolge,
};
inline constexpr std::size_t anzahlUebungsarten = 4;

// Empty for the wrong sign of the whole, which no exercise can be chosen to practise.
[[nodiscard]] std::optional<Uebungsart> UebungsartVon(Fehler fehler);

// Whether a mistake of this kind leads the exercise to another value, by the very test a hint
// is found with: a slip at one of its operations, with every division of the slipped working
// still even, or for the order of operations the exercise worked from left to right or without
// its brackets. False for an exercise whose own divisions do not come out even.
[[nodiscard]] bool Uebt(const Aufgabe& aufgabe, Uebungsart art);

// Whether the operators of the level (1..4) can pose the kind at all.
[[nodiscard]] bool KannUeben(std::int32_t stufe, Uebungsart art);

// The word that names the kind on the command line, in lower case ASCII, and back.
[[nodiscard]] std::string_view Optionswort(Uebungsart art);
[[nodiscard]] std::optional<Uebungsart> UebungsartAusWort(std::string_view wort);

// The kind for the caption after "Übung: " (UTF-8).
[[nodiscard]] std::string_view UebungsartName(Uebungsart art);

} // namespace minurix

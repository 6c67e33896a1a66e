// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace minurix {

class Zufallsquelle;

// Operator numbers double as scoring weights, so their order is fixed.
inline constexpr std::array<std::string_view, 4> Rechenzeichen{
    "+",      // 0 addition
    "\u2013", // 1 subtraction: EN DASH, never the hyphen-minus of a negative number
    "\u2022", // 2 multiplication: BULLET
    ":",      // 3 division
};

// The sign of any operator number; numbers above 3 are added, so they read as "+".
[[nodiscard]] constexpr std::string_view ZeichenVon(std::uint8_t op) {
    return op < Rechenzeichen.size() ? Rechenzeichen[op] : Rechenzeichen[0];
}

// The exercise on the board. The numbers stand in the term in the order a, b, c, d;
// op1 joins a and b, op2 b and c, op3 c and d, in every tree shape.
struct Aufgabe {
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::int32_t d = 0;
    std::uint8_t op1 = 0; // 0..3
    std::uint8_t op2 = 0;
    std::uint8_t op3 = 0;
    std::string_view rz1 = Rechenzeichen[0]; // always the sign of op1
    std::string_view rz2 = Rechenzeichen[0];
    std::string_view rz3 = Rechenzeichen[0];
    std::uint8_t baumTyp = 0; // 0..4, the tree shape
};

struct Operator {
    std::uint8_t nummer; // 0..3
    std::string_view zeichen;
};

// The tree shapes are numbered 0..4.
inline constexpr std::uint8_t anzahlBaumformen = 5;

// The numbers a level draws, kleinste..groesste: -10..9 at level 1, widening by 4 on either side
// with every level up to -22..21 at level 4.
struct Zahlenbereich {
    std::int32_t kleinste = 0;
    std::int32_t groesste = 0;
};
[[nodiscard]] Zahlenbereich ZahlenDerStufe(std::int32_t stufe);

// The highest operator number a level draws: every level adds and subtracts, multiplication
// joins at level 2, division at level 3.
[[nodiscard]] std::uint8_t HoechsterOperator(std::int32_t stufe);

// Multiplication joins at level 2, division at level 3.
[[nodiscard]] Operator ZufallsOperator(std::int32_t stufe, Zufallsquelle& zufall);

// Overwrites every field: the four numbers first, then the three operators, the shape last.
void ZufallsAufgabe(Aufgabe& aufgabe, std::int32_t stufe, Zufallsquelle& zufall);

// Whether ZufallsAufgabe can draw the exercise at the level (1..4) and the generation keep it:
// its numbers in the level's range, its operators the level's, its shape one of the five, every
// division exact. The fallback of a generation is such an exercise too. Only the value's
// difference from the last exercise, a matter of the game's course, is not the exercise's own.
[[nodiscard]] bool Ziehbar(const Aufgabe& aufgabe, std::int32_t stufe);

} // namespace minurix

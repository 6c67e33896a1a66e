// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace minurix {

struct Aufgabe;

enum class Klammer : std::uint8_t {
    Rund = 0,
    Eckig = 1,
    Geschweift = 2,
};

// Bare digits for zero and positive numbers; " (-5) " for -5.
[[nodiscard]] std::string ZahlText(std::int32_t n);

// left + " " + sign + " " + right; the blanks of a negative number are kept, not merged.
[[nodiscard]] std::string Verknuepfe(const std::string& links, const std::string& rechts,
                                     std::uint8_t op);

// Wraps the text in " ( ", " [ " or " { " and the matching closing piece.
void Klammere(std::string& text, Klammer art);

[[nodiscard]] constexpr bool IstStrichOp(std::uint8_t op) {
    return op == 0 || op == 1;
}

// A sum or difference standing left of a product or quotient needs brackets.
[[nodiscard]] constexpr bool LinksKlammern(std::uint8_t innen, std::uint8_t aussen) {
    return IstStrichOp(innen) && !IstStrichOp(aussen);
}

// Right of a division everything is bracketed; right of a minus or a multiplication, a sum or
// difference; right of a plus, nothing.
[[nodiscard]] constexpr bool RechtsKlammern(std::uint8_t aussen, std::uint8_t innen) {
    return aussen == 3 || (aussen != 0 && IstStrichOp(innen));
}

// x op y in 32-bit arithmetic. A division by zero or with a remainder clears gueltig and gives 1,
// so the rest of the term can still be computed.
[[nodiscard]] std::int32_t Rechne(std::int32_t x, std::int32_t y, std::uint8_t op, bool& gueltig);

// Builds the term text and gives its value. With gueltig false on entry the exercise is first
// replaced by the fallback a - b - c + d in shape 0 (the numbers stay) and gueltig becomes true.
// The value and the text are the two functions below.
[[nodiscard]] std::int32_t BaueTerm(Aufgabe& aufgabe, std::string& term, bool& gueltig);

// The value alone, by the same rules, fallback included: a draw's passes need only the value to
// reject an exercise, and only the pass that is kept needs its text.
[[nodiscard]] std::int32_t TermWert(Aufgabe& aufgabe, bool& gueltig);

// The text alone, of the exercise as it stands.
[[nodiscard]] std::string TermText(const Aufgabe& aufgabe);

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/aufgabe.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// An exercise worked out as a pupil works it on paper, by its tree, apart from the engine and
// the teaching library: the tests compare what these compute with what the code under test does.
namespace minurix::testhilfe {

// One operation of the working: left operand, operator number (0 +, 1 -, 2 *, 3 :), right
// operand, and its result.
struct Handschritt {
    std::int64_t links = 0;
    std::uint8_t op = 0;
    std::int64_t rechts = 0;
    std::int64_t ergebnis = 0;
};
using Handweg = std::array<Handschritt, 3>;

// A slip: the result of one step (0..2) of the working replaced by another value.
struct Patzer {
    std::size_t schritt;
    std::int64_t wert;
};

namespace detail {

// Works one step into weg[schritt], the slip put in where it falls; false when a division is by
// zero or leaves a remainder.
inline bool Rechne(Handweg& weg, std::size_t schritt, std::int64_t x, std::uint8_t op,
                   std::int64_t y, const std::optional<Patzer>& patzer) {
    std::int64_t ergebnis = 0;
    switch (op) {
    case 0:
        ergebnis = x + y;
        break;
    case 1:
        ergebnis = x - y;
        break;
    case 2:
        ergebnis = x * y;
        break;
    default:
        if (y == 0 || x % y != 0) {
            return false;
        }
        ergebnis = x / y;
        break;
    }
    if (patzer && patzer->schritt == schritt) {
        ergebnis = patzer->wert;
    }
    weg[schritt] = {x, op, y, ergebnis};
    return true;
}

} // namespace detail

// The three steps of the exercise in the order a pupil works them, innermost first, by its shape:
//   0: ((a op1 b) op2 c) op3 d     1: (a op1 b) op2 (c op3 d)     2: a op1 (b op2 (c op3 d))
//   3: (a op1 (b op2 c)) op3 d     4: a op1 ((b op2 c) op3 d)
// A slip's result goes on into the later steps, which are worked right. Empty when a division on
// the way is by zero or leaves a remainder.
inline std::optional<Handweg> RechneVonHand(const Aufgabe& x,
                                            std::optional<Patzer> patzer = std::nullopt) {
    Handweg weg;
    const auto schritt = [&](std::size_t i, std::int64_t links, std::uint8_t op,
                             std::int64_t rechts) {
        return detail::Rechne(weg, i, links, op, rechts, patzer);
    };
    const auto e = [&](std::size_t i) { return weg[i].ergebnis; };
    bool geht = false;
    switch (x.baumTyp) {
    case 0:
        geht = schritt(0, x.a, x.op1, x.b) && schritt(1, e(0), x.op2, x.c) &&
               schritt(2, e(1), x.op3, x.d);
        break;
    case 1:
        geht = schritt(0, x.a, x.op1, x.b) && schritt(1, x.c, x.op3, x.d) &&
               schritt(2, e(0), x.op2, e(1));
        break;
    case 2:
        geht = schritt(0, x.c, x.op3, x.d) && schritt(1, x.b, x.op2, e(0)) &&
               schritt(2, x.a, x.op1, e(1));
        break;
    case 3:
        geht = schritt(0, x.b, x.op2, x.c) && schritt(1, x.a, x.op1, e(0)) &&
               schritt(2, e(1), x.op3, x.d);
        break;
    default:
        geht = schritt(0, x.b, x.op2, x.c) && schritt(1, e(0), x.op3, x.d) &&
               schritt(2, x.a, x.op1, e(1));
        break;
    }
    if (!geht) {
        return std::nullopt;
    }
    return weg;
}

// The value of the exercise worked by hand; empty when a division does not come out even.
inline std::optional<std::int64_t> WertVonHand(const Aufgabe& aufgabe,
                                               std::optional<Patzer> patzer = std::nullopt) {
    const std::optional<Handweg> weg = RechneVonHand(aufgabe, patzer);
    if (!weg) {
        return std::nullopt;
    }
    return weg->back().ergebnis;
}

} // namespace minurix::testhilfe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "loesungsweg.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace minurix {

struct Aufgabe;

// The typical mistakes with terms of negative numbers, each with the rule its hint names.
enum class Fehler : std::uint8_t {
    // The sign rule of multiplication and division broken at one operation.
    MinusMalMinus,
    MinusMalPlus,
    PlusMalMinus,
    MinusDurchMinus,
    MinusDurchPlus,
    PlusDurchMinus,
    // x – (-y) worked as x – y.
    MinusNegativeZahl,
    // x + (-y) worked as x + y.
    PlusNegativeZahl,
    // The four numbers worked from left to right, brackets and Punkt vor Strich ignored.
    VonLinksNachRechts,
    // The brackets dropped, Punkt vor Strich kept.
    KlammernWeggelassen,
    // The value right but for its sign.
    Vorzeichen,
};

struct Tipp {
    Fehler fehler;
    Knoten knoten; // the operation that went wrong; the root for a wrong sign of the whole

    bool operator==(const Tipp&) const = default;
};

// The mistake that gives exactly this wrong answer, if one does. A slip counts only where it
// changes the value and every division of the slipped working still comes out even. Where
// several give the answer, the sign rules come first, then subtracting and adding a negative
// number, each at the lowest operation first, then the order of operations, then the sign of
// the whole; so the same answer always gets the same hint.
[[nodiscard]] std::optional<Tipp> FindeTipp(const Aufgabe& aufgabe, std::int32_t antwort);

// One short sentence for the pupil that names the rule and never a value (UTF-8).
[[nodiscard]] std::string_view TippSatz(Fehler fehler);

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "loesungsweg.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace minurix {

struct Aufgabe;

// A tree over the four numbers, by the leaves each operation spans: the operation of a step
// joins the numbers von..teil-1 with teil..bis by the operator between them, op<teil>. The five
// shapes of the game are all the trees there are over four leaves.
struct Verknuepfung {
    std::uint8_t von;  // 0..3, a to d
    std::uint8_t teil; // 1..3
    std::uint8_t bis;  // 0..3
    Knoten knoten;

    bool operator==(const Verknuepfung&) const = default;
};
using Baumplan = std::array<Verknuepfung, 3>;

[[nodiscard]] const Baumplan& PlanVon(std::uint8_t baumTyp);

// A result to put in place of what one step computes, as a pupil's slip would.
struct Ersatz {
    std::size_t schritt; // 0..2
    std::int32_t wert;
};

struct Rechenweg {
    Loesungsweg schritte;
    bool gueltig = true; // false when a division on the way does not come out even
};

// The exercise's numbers and operators worked in the order of the plan, with the optional slip.
// A slip's result goes on into the later steps, which are worked right.
[[nodiscard]] Rechenweg RechneDurch(const Aufgabe& aufgabe, const Baumplan& plan,
                                    std::optional<Ersatz> ersatz = std::nullopt);

// The final value of RechneDurch; empty when a division on the way does not come out even.
[[nodiscard]] std::optional<std::int32_t> Werte(const Aufgabe& aufgabe, const Baumplan& plan,
                                                std::optional<Ersatz> ersatz = std::nullopt);

// The operator number that joins leaf teil-1 with leaf teil.
[[nodiscard]] std::uint8_t OperatorBei(const Aufgabe& aufgabe, std::uint8_t teil);

} // namespace minurix

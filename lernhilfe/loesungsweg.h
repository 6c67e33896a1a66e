// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace minurix {

struct Aufgabe;

// The places where lines of the drawn tree meet. The five shapes use three of them each: two
// inner nodes and the root.
enum class Knoten : std::uint8_t {
    LinksUnten,  // on the left leg, above a and b
    LinksOben,   // on the left leg, below the root
    Mitte,       // between the legs, above b and c
    RechtsOben,  // on the right leg, below the root
    RechtsUnten, // on the right leg, above c and d
    Wurzel,
};

// One operation of the term as a pupil works it out: links op rechts = ergebnis.
struct Schritt {
    std::int32_t links = 0;
    std::uint8_t op = 0; // 0..3
    std::int32_t rechts = 0;
    std::int32_t ergebnis = 0;
    Knoten knoten = Knoten::Wurzel;

    bool operator==(const Schritt&) const = default;
};

// Bottom-up, the inner brackets first and of two independent ones the left first; the last step
// is the root, and its result is the value BaueTerm gives.
using Loesungsweg = std::array<Schritt, 3>;

// The steps of the exercise's shape (a shape byte outside 0..4 as shape 4, as everywhere). A
// division that does not come out even counts as 1, as in BaueTerm; the game never shows such
// an exercise.
[[nodiscard]] Loesungsweg LoesungswegVon(const Aufgabe& aufgabe);

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lernhilfe/loesungsweg.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace minurix {

// A colour as red, green, blue, each 0..255.
struct Farbe {
    std::uint8_t rot = 0;
    std::uint8_t gruen = 0;
    std::uint8_t blau = 0;

    bool operator==(const Farbe&) const = default;
};

// A place in pixels of the tree's drawing area, 361 x 121: x 0..360 to the right, y 0..120
// downward. A face that draws the area larger scales these by the same factor.
struct Punkt {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const Punkt&) const = default;
};

struct Linie {
    Punkt von;
    Punkt bis;

    bool operator==(const Linie&) const = default;
};

// The result of one step of the way, written beside its node, clear of every line. The face
// measures the text in the way's font and sets its box, exactly as wide and high as the text,
// so that one corner of the box lies on ecke: the box extends to the left of ecke.x where
// linksDavon, otherwise to the right; it hangs down from ecke.y where haengend (the root's value,
// at the top of the area), otherwise it stands on it.
struct Wegwert {
    std::string text; // the number as the game writes it, "(-14)", without blanks
    Punkt ecke;
    bool linksDavon = false;
    bool haengend = false;

    bool operator==(const Wegwert&) const = default;
};

// Everything the tree's drawing area shows. Empty before the first exercise.
struct Baumbild {
    // The two legs of the root, then the two lines of the shape: four in all, or none before the
    // first exercise.
    std::vector<Linie> linien;
    // One per step of the way, the root's last, while the way is shown; otherwise none.
    std::vector<Wegwert> weg;
    // The way in words while it is shown, for a screen reader: "4 plus (-3) ist 1, dann ...".
    std::string wegInWorten;
    // The hint's red ring around the node of the operation it is about.
    bool ring = false;
    Punkt ringMitte;

    // How it is drawn, the same for every exercise; widths and sizes in pixels of the area.
    Farbe linienfarbe{128, 0, 0};      // maroon, solid, 1 pixel wide
    Farbe wegfarbe{0, 0, 128};         // navy, bold "Liberation Sans" (Arial's metrics)
    std::int32_t wegSchriftPixel = 12; // the font's pixel size
    Farbe ringfarbe{255, 0, 0};
    std::int32_t ringRadius = 6;
    std::int32_t ringBreite = 2;

    bool operator==(const Baumbild&) const = default;
};

// Where a node stands: the leaves at y 105, the root at (180, 15).
[[nodiscard]] Punkt KnotenPunkt(Knoten knoten);

// The four lines of a shape, baumTyp 0..4; any other as shape 4.
[[nodiscard]] std::vector<Linie> BaumLinien(std::uint8_t baumTyp);

// The values of the way beside their nodes in the shape's drawing.
[[nodiscard]] std::vector<Wegwert> WegWerte(const Loesungsweg& weg, std::uint8_t baumTyp);

// The drawing of the shape, with the way where one is given and the ring where a node is.
[[nodiscard]] Baumbild BaumbildVon(std::uint8_t baumTyp, const std::optional<Loesungsweg>& weg,
                                   std::optional<Knoten> ring);

} // namespace minurix

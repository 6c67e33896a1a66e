// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace minurix {

struct Aufgabe;

struct Spielstand {
    std::int32_t punkte = 0;  // never negative
    std::int32_t stufe = 1;   // 1..5; follows the points both ways
    std::uint8_t versuch = 1; // 1..3 within the current exercise

    friend bool operator==(const Spielstand&, const Spielstand&) = default;
};

enum class Urteil {
    Richtig,
    FalschNochmal, // wrong, another attempt follows
    FalschVorbei,  // wrong for the third time, the exercise is lost
};

// The least points of a level, 1..5: 0, 12, 25, 75 or 500.
[[nodiscard]] std::int32_t UntergrenzeDerStufe(std::int32_t stufe);

// A game starts with the least points of its start level (1..4), so that from there the level
// follows the points by the usual rule; a plain game starts at level 1 with 0 points.
void SpielStart(Spielstand& stand, std::int32_t startStufe = 1);
void AufgabenStart(Spielstand& stand);

// Judges the typed answer against the exercise's value; an answer that does not convert counts
// as 0. The operators of the exercise weigh into the gain.
[[nodiscard]] Urteil PruefeAntwort(Spielstand& stand, const Aufgabe& aufgabe,
                                   std::string_view antwort, std::int32_t richtigerWert);

void BerechneStufe(Spielstand& stand);

[[nodiscard]] bool SpielGewonnen(const Spielstand& stand);

} // namespace minurix

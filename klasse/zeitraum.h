// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scoring/datensatz.h"

#include <cstdint>

namespace minurix {

// The games the overview counts, by their start.
enum class Zeitraum : std::uint8_t {
    Heute,      // since the last midnight
    DieseWoche, // since the last Monday's midnight
    Alle,
};

// The period the overview opens on: this week's games, the lesson's day and the days since,
// without last term's.
inline constexpr Zeitraum ersterZeitraum = Zeitraum::DieseWoche;

// Whether a game that began at beginn falls in the period up to jetzt. Days and weeks are those
// of the clock where the overview is looked at, whose offset jetzt carries: a game played at
// 23:30 in another time zone counts on the day it was there where the teacher looks. A game
// that began after jetzt, as a wrong clock may write, counts in all only.
[[nodiscard]] bool ImZeitraum(Zeitpunkt beginn, Zeitraum zeitraum, Zeitpunkt jetzt);

} // namespace minurix

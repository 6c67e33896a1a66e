// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "uebung/uebungsplan.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace minurix {

// What one lesson in a learning platform hands on to the pupil's next: the practice plan and the
// number of the lesson, so that the next one names its attempts apart. It travels as a text of
// the game's own in the platform's suspend data, versioned by its first word.
struct Fortsetzung {
    std::int32_t sitzung = 1; // 1.., the lesson that wrote it
    Planstand plan;
};

// The platform keeps at most 4096 characters of suspend data.
inline constexpr std::size_t laengsteFortsetzung = 4096;

// Of the lost exercises still to come back, the text keeps the first 8, which come back first.
inline constexpr std::size_t wartendeInDerFortsetzung = 8;

// The text of the plan: ASCII, at most laengsteFortsetzung characters for any plan a game can
// reach in fewer than a thousand million exercises and lessons.
[[nodiscard]] std::string FortsetzungAlsText(const Fortsetzung& fortsetzung);

// The plan back from its text; empty for a text that is not one of this version's, is damaged or
// names a state no game reaches (an exercise no game draws, a value that is not the exercise's,
// a count beyond its rule).
[[nodiscard]] std::optional<Fortsetzung> FortsetzungAus(std::string_view text);

} // namespace minurix

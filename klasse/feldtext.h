// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace minurix {

// A field of a record as the overview shows it. No real record has a longer one: a login has at
// most 32 characters, a host name 64, and a name typed in the browser is a pupil's name. A
// longer one, a pupil's nonsense of some megabytes, would hold the browser up for seconds in the
// layout of one cell, so it is shown cut short; the table's CSV keeps it whole.
inline constexpr std::size_t laengsterFeldtext = 64; // characters

// The text as it is where it has at most laengsterFeldtext characters, else its first
// laengsterFeldtext and "…". Cut between characters of UTF-8, never within one.
[[nodiscard]] std::string Gekuerzt(std::string_view text);

} // namespace minurix

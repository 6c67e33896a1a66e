// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace minurix::klassenraum {

// The start of the current school year in ms since the epoch: the last end of the day tag.monat
// (UTC) at or before jetztMs, 31 July 24:00 by default. Games received before it are deleted. A
// day beyond the month's length stands for the month's last day. tag 1..31, monat 1..12.
[[nodiscard]] std::int64_t LoeschgrenzeFuer(std::int64_t jetztMs, int tag = 31, int monat = 7);

} // namespace minurix::klassenraum

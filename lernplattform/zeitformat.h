// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace minurix {

// The times as a learning platform of the SCORM 1.2 kind takes them.

// A time of day, "HH:MM:SS", from the seconds since local midnight (0..86399; a leap second's
// 86400 is the day's last second).
[[nodiscard]] std::string Uhrzeit(std::int32_t sekundenSeitMitternacht);

// A duration, "HH:MM:SS" with at least two digits of hours, from milliseconds; with hundredths
// of a second, "HH:MM:SS.SS", where mitHundertsteln. A negative duration (a clock set back) is
// none, and beyond the format's 9999 hours the duration is its longest.
[[nodiscard]] std::string Zeitspanne(std::int64_t millisekunden, bool mitHundertsteln);

} // namespace minurix

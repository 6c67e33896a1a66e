// SPDX-License-Identifier: GPL-3.0-or-later
#include "lernplattform/zeitformat.h"

#include <gtest/gtest.h>

namespace minurix {
namespace {

TEST(Zeitformat, TimeOfDayIsHoursMinutesSecondsWithinTheDay) {
    const struct {
        std::int32_t sekunden;
        const char* text;
    } faelle[] = {
        {0, "00:00:00"},
        {9 * 3600 + 5 * 60 + 7, "09:05:07"},
        {86399, "23:59:59"},
        // A leap second stays within the day's format.
        {86400, "23:59:59"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.sekunden);
        EXPECT_EQ(Uhrzeit(fall.sekunden), fall.text);
    }
}

TEST(Zeitformat, DurationHasTwoToFourDigitsOfHoursAndHundredthsWhereAsked) {
    const struct {
        std::int64_t millisekunden;
        bool mitHundertsteln;
        const char* text;
    } faelle[] = {
        {0, false, "00:00:00"},
        {0, true, "00:00:00.00"},
        {3'723'456, false, "01:02:03"},
        {3'723'456, true, "01:02:03.45"},
        {999, true, "00:00:00.99"},
        {100LL * 3600 * 1000, false, "100:00:00"},
        // A clock set back gives no negative duration.
        {-5000, true, "00:00:00.00"},
        // Beyond 9999 hours the format has no room: the longest it can say.
        {10'000LL * 3600 * 1000, true, "9999:59:59.99"},
        {10'000LL * 3600 * 1000, false, "9999:59:59"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.millisekunden);
        EXPECT_EQ(Zeitspanne(fall.millisekunden, fall.mitHundertsteln), fall.text);
    }
}

} // namespace
} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "klasse/zeitraum.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace minurix {
namespace {

// Wednesday 2026-01-14T10:00:00+01:00.
constexpr std::int64_t mittwoch = 1768381200;
constexpr std::int64_t stunde = 3600;

// jetzt is 10:00 at offset 60, so its day began 10 hours earlier and its week 58 hours earlier;
// each bound is tested with its first second and the one before. The game at offset -300 counts by
// jetzt's clock, and a start after now is in neither period, while Alle takes every case.
TEST(ImZeitraum, CountsTheDayAndTheWeekOfTheTeachersClock) {
    const Zeitpunkt jetzt{mittwoch, 60};
    struct Fall {
        const char* name;
        Zeitpunkt beginn;
        bool heute;
        bool woche;
    };
    const Fall faelle[] = {
        {"now", {mittwoch, 60}, true, true},
        {"midnight", {mittwoch - 10 * stunde, 60}, true, true},
        {"a second before midnight", {mittwoch - 10 * stunde - 1, 60}, false, true},
        {"Monday at midnight", {mittwoch - 58 * stunde, 60}, false, true},
        {"Sunday a second before", {mittwoch - 58 * stunde - 1, 60}, false, false},
        {"a week ago", {mittwoch - 7 * 24 * stunde, 60}, false, false},
        // Played at 23:30 in New York is 05:30 on Wednesday here.
        {"late in another time zone", {mittwoch - 4 * stunde - 30 * 60, -300}, true, true},
        {"after now", {mittwoch + 1, 60}, false, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(ImZeitraum(fall.beginn, Zeitraum::Heute, jetzt), fall.heute);
        EXPECT_EQ(ImZeitraum(fall.beginn, Zeitraum::DieseWoche, jetzt), fall.woche);
        EXPECT_TRUE(ImZeitraum(fall.beginn, Zeitraum::Alle, jetzt));
    }
}

// The week begins on Monday also when now is a Monday or a Sunday, and also before 1970.
TEST(ImZeitraum, BeginsTheWeekOnMonday) {
    // 1970-01-01 was a Thursday, so its week began three days before. Negative times must still
    // reach the Monday before them: -10 does, and the Sunday a second before that Monday goes back
    // to the Monday 10 days before 1970.
    struct Fall {
        const char* name;
        Zeitpunkt jetzt;
        std::int64_t montag; // the last Monday's local midnight, in UTC
    };
    const Fall faelle[] = {
        {"Monday", {1768208400, 0}, 1768176000},
        {"Sunday night", {1768780799, 0}, 1768176000},
        {"Sunday night east of UTC", {1768780799 - 3600, 60}, 1768176000 - 3600},
        {"Thursday 1970-01-01", {10, 0}, -3 * 24 * stunde},
        {"Wednesday 1969-12-31", {-10, 0}, -3 * 24 * stunde},
        {"Sunday night 1969-12-28", {-3 * 24 * stunde - 10, 0}, -10 * 24 * stunde},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_TRUE(ImZeitraum({fall.montag, 0}, Zeitraum::DieseWoche, fall.jetzt));
        EXPECT_FALSE(ImZeitraum({fall.montag - 1, 0}, Zeitraum::DieseWoche, fall.jetzt));
    }
}

} // namespace
} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "klassenraum/aufbewahrung.h"

#include <gtest/gtest.h>

#include <chrono>

namespace minurix::klassenraum {
namespace {

using namespace std::chrono;

// ms since the epoch of a moment in UTC.
std::int64_t Ms(year_month_day tag, milliseconds zeit = {}) {
    // sys_days counts whole days from 1970-01-01, the time of day is added, and dividing by 1ms
    // gives an integer count. For example, 2026-08-01 plus nothing gives that day's midnight in
    // UTC. Days before 1970 come out negative, which the case "before the epoch" relies on.
    return (sys_days{tag}.time_since_epoch() + zeit) / 1ms;
}

TEST(LoeschgrenzeFuer, IsTheStartOfTheCurrentSchoolYear) {
    // A case holds the instant "jetzt", the day and month on which the school year ends, and the
    // expected limit. The limit is the start of the day after that end day, at or before jetzt.
    // With an end of 31 July, 17 December 2026 gives 1 August 2026. The last millisecond before 1
    // August 2026 gives 1 August 2025.
    struct Fall {
        const char* was;
        std::int64_t jetzt;
        int tag, monat;
        std::int64_t grenze;
    };
    const Fall faelle[] = {
        {"in December", Ms(2026y / 12 / 17, 9h + 41min), 31, 7, Ms(2026y / 8 / 1)},
        {"in January, of the year before", Ms(2027y / 1 / 15), 31, 7, Ms(2026y / 8 / 1)},
        {"the very moment the year begins", Ms(2026y / 8 / 1), 31, 7, Ms(2026y / 8 / 1)},
        {"the last moment of the year before", Ms(2026y / 8 / 1) - 1, 31, 7, Ms(2025y / 8 / 1)},
        {"the last of July at noon", Ms(2026y / 7 / 31, 12h), 31, 7, Ms(2025y / 8 / 1)},
        {"another day, set", Ms(2026y / 9 / 10), 15, 9, Ms(2025y / 9 / 16)},
        {"the end of the year", Ms(2027y / 1 / 1), 31, 12, Ms(2027y / 1 / 1)},
        {"just before the end of the year", Ms(2027y / 1 / 1) - 1, 31, 12, Ms(2026y / 1 / 1)},
        {"31 June is the month's last day", Ms(2026y / 7 / 1, 1h), 31, 6, Ms(2026y / 7 / 1)},
        {"29 February in a leap year", Ms(2024y / 3 / 1), 29, 2, Ms(2024y / 3 / 1)},
        {"before 29 February's end in a leap year", Ms(2024y / 2 / 29, 23h + 59min), 29, 2,
         Ms(2023y / 3 / 1)},
        {"29 February in a common year is the 28th", Ms(2025y / 3 / 1), 29, 2, Ms(2025y / 3 / 1)},
        {"the 28th in a leap year leaves out the 29th", Ms(2024y / 2 / 29), 28, 2,
         Ms(2024y / 2 / 29)},
        {"2100 is a common year", Ms(2100y / 3 / 1) - 1, 29, 2, Ms(2099y / 3 / 1)},
        {"before the epoch", Ms(1969y / 12 / 31), 31, 7, Ms(1969y / 8 / 1)},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // SCOPED_TRACE names the failing case, because one EXPECT_EQ checks every row.
        EXPECT_EQ(LoeschgrenzeFuer(fall.jetzt, fall.tag, fall.monat), fall.grenze);
    }
    // Without a day and month, a December instant gives the same limit as the explicit 31 July
    // rows.
    EXPECT_EQ(LoeschgrenzeFuer(Ms(2026y / 12 / 17)), Ms(2026y / 8 / 1));
}

} // namespace
} // namespace minurix::klassenraum

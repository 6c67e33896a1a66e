// SPDX-License-Identifier: GPL-3.0-or-later
#include "bericht/ortszeit.h"

#include "tests/support/zeitzone.h"

#include <gtest/gtest.h>

#include <ctime>

namespace minurix {
namespace {

using testhilfe::Zeitzone;

// 2026-01-15T12:00:00Z and 2026-07-15T12:00:00Z.
constexpr std::time_t winter = 1768478400;
constexpr std::time_t sommer = 1784116800;

// Each case makes a Zeitzone from a POSIX TZ string before calling Ortszeit, so the expected text
// carries the offset that zone has at that instant. For example, CET-1CEST is one hour east in
// winter and two in summer, so 12:00Z becomes 14:00+02:00 in July.
TEST(Ortszeit, GivesTheLocalTimeWithItsOffsetInMinutes) {
    struct Fall {
        const char* zone;
        std::time_t zeit;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"UTC0", winter, "2026-01-15T12:00:00+00:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", winter, "2026-01-15T13:00:00+01:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", sommer, "2026-07-15T14:00:00+02:00"},
        // West of UTC, and an offset that is not whole hours.
        {"NST3:30", winter, "2026-01-15T08:30:00-03:30"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.zone);
        // Zeitzone is built inside the loop body, so each case's zone is in place for exactly that
        // case's Ortszeit call.
        const Zeitzone zone(fall.zone);
        EXPECT_EQ(IsoZeit(Ortszeit(fall.zeit)), fall.erwartet);
    }
}

} // namespace
} // namespace minurix

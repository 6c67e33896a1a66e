// SPDX-License-Identifier: GPL-3.0-or-later
#include "aufbewahrung.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace minurix::klassenraum {

std::int64_t LoeschgrenzeFuer(std::int64_t jetztMs, int tag, int monat) {
    assert(tag >= 1 && tag <= 31 && monat >= 1 && monat <= 12);
    using namespace std::chrono;
    const sys_time<milliseconds> jetzt{milliseconds{jetztMs}};
    const year_month_day heute{floor<days>(jetzt)};
    const month grenzmonat{static_cast<unsigned>(monat)};
    // The end of the day, that is the start of the next one; 31 June is 30 June, 29 February in
    // a common year the 28th.
    const auto grenzeIm = [&](year jahr) {
        const day letzter = year_month_day_last{jahr / grenzmonat / last}.day();
        const day grenztag = std::min(day{static_cast<unsigned>(tag)}, letzter);
        return sys_days{jahr / grenzmonat / grenztag} + days{1};
    };
    sys_days grenze = grenzeIm(heute.year());
    if (grenze > jetzt) {
        grenze = grenzeIm(heute.year() - years{1});
    }
    return duration_cast<milliseconds>(grenze.time_since_epoch()).count();
}

} // namespace minurix::klassenraum

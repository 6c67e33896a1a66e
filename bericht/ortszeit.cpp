// SPDX-License-Identifier: GPL-3.0-or-later
#include "ortszeit.h"

namespace minurix {

Zeitpunkt Ortszeit(std::time_t zeit) {
    std::tm ortszeit{};
    localtime_r(&zeit, &ortszeit);
    // Every zone lies within a day of UTC.
    return {static_cast<std::int64_t>(zeit), static_cast<std::int32_t>(ortszeit.tm_gmtoff / 60)};
}

} // namespace minurix

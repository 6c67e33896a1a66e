// SPDX-License-Identifier: GPL-3.0-or-later
#include "zufall.h"

#include <cassert>
#include <chrono>

namespace minurix {

void UhrZufall::SaeAusUhr() {
    // Both clocks' tick counts are XORed and cut to the engine's seed type, so the seed depends on
    // both clocks.
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                       std::chrono::system_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::mt19937::result_type>(ticks));
}

std::int32_t UhrZufall::Zufall(std::int32_t n) {
    assert(n >= 1);
    // n = 1 always gives 0.
    return std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine_);
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>

namespace minurix::testhilfe {

// The seed of a randomised test: MINURIX_SEED from the environment replays a run, and without it
// every run draws a fresh one. It is printed before the test draws anything, so that a failure
// can be replayed. A MINURIX_SEED that is no number 0..4294967295 ends the test program.
inline std::uint32_t Saat() {
    std::uint32_t saat = 0;
    if (const char* gegeben = std::getenv("MINURIX_SEED"); gegeben != nullptr && *gegeben != 0) {
        const std::string_view text(gegeben);
        const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), saat);
        if (fehler != std::errc{} || ende != text.data() + text.size()) {
            std::fprintf(stderr, "MINURIX_SEED=%s is no seed 0..4294967295\n", gegeben);
            std::exit(2);
        }
    } else {
        saat = std::random_device{}();
    }
    std::printf("seed %" PRIu32 " (replay with MINURIX_SEED=%" PRIu32 ")\n", saat, saat);
    std::fflush(stdout);
    return saat;
}

} // namespace minurix::testhilfe

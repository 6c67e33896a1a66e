// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/zufall.h"

#include <cstdint>
#include <random>

namespace minurix::testhilfe {

// The standard engine behind the program's random source, seeded by the test, so that many
// real draws are the same in every run. A new game does not reseed it.
class SaatZufall final : public Zufallsquelle {
public:
    explicit SaatZufall(std::uint32_t saat) : engine_(saat) {}

    void SaeAusUhr() override {}

    std::int32_t Zufall(std::int32_t n) override {
        return std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine_);
    }

private:
    std::mt19937 engine_;
};

} // namespace minurix::testhilfe

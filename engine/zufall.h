// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

namespace minurix {

// The program's one source of random numbers. The game takes it as a parameter everywhere,
// so that a test can script every single draw.
class Zufallsquelle {
public:
    virtual ~Zufallsquelle() = default;

    // Called once at every game start.
    virtual void SaeAusUhr() = 0;

    // A uniformly distributed integer in 0..n-1; n >= 1.
    [[nodiscard]] virtual std::int32_t Zufall(std::int32_t n) = 0;
};

// The real generator: a standard engine seeded from the clock.
class UhrZufall final : public Zufallsquelle {
public:
    void SaeAusUhr() override;
    [[nodiscard]] std::int32_t Zufall(std::int32_t n) override;

private:
    std::mt19937 engine_;
};

} // namespace minurix

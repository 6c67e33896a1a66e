// SPDX-License-Identifier: GPL-3.0-or-later
// The time of one generation at level 4, from one source built both for this machine and as the
// page's WebAssembly, so that make bench sets the page's figure beside the program's. A fixed
// seed and a draw that both standard libraries make alike give both builds the same exercises.
// Prints the median of the rounds in nanoseconds per generation, and nothing else.
#include "engine/aufgabe.h"
#include "engine/generierung.h"
#include "engine/zufall.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// The engine's output is the same in every standard library; uniform_int_distribution is not.
class FesteSaat final : public minurix::Zufallsquelle {
public:
    void SaeAusUhr() override {}
    std::int32_t Zufall(std::int32_t n) override {
        return static_cast<std::int32_t>(engine_() % static_cast<std::uint32_t>(n));
    }

private:
    std::mt19937 engine_{20261217};
};

} // namespace

int main() {
    constexpr int runden = 15;
    constexpr int jeRunde = 20000;
    FesteSaat zufall;
    minurix::Aufgabe aufgabe;
    std::int32_t letztesErgebnis = 2;
    std::int64_t summe = 0; // read after the loop, so that no generation is left out
    std::vector<double> nanosekunden;
    for (int runde = 0; runde < runden; ++runde) {
        const auto anfang = std::chrono::steady_clock::now();
        for (int i = 0; i < jeRunde; ++i) {
            summe += minurix::NeueAufgabe(aufgabe, letztesErgebnis, 4, zufall, [] {}).wert;
        }
        const std::chrono::duration<double, std::nano> dauer =
            std::chrono::steady_clock::now() - anfang;
        nanosekunden.push_back(dauer.count() / jeRunde);
    }
    std::sort(nanosekunden.begin(), nanosekunden.end());
    std::printf("%.1f\n", nanosekunden[runden / 2]);
    std::fprintf(stderr, "%d generations, sum of the values %lld\n", runden * jeRunde,
                 static_cast<long long>(summe));
    return 0;
}

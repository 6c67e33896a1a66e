// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/aufgabe.h"
#include "engine/zufall.h"

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <vector>

namespace minurix::testhilfe {

// A random source that gives exactly the scripted draws, in order, and records every span it
// was asked for. Running out of draws or scripting a value outside the span is a test error.
class SkriptZufall final : public Zufallsquelle {
public:
    SkriptZufall() = default;
    explicit SkriptZufall(std::vector<std::int32_t> wuerfe)
        : wuerfe_(wuerfe.begin(), wuerfe.end()) {}

    void SaeAusUhr() override { ++saaten; }

    std::int32_t Zufall(std::int32_t n) override {
        spannen.push_back(n);
        if (wuerfe_.empty()) {
            throw std::logic_error("scripted random source ran out of draws");
        }
        const std::int32_t wurf = wuerfe_.front();
        wuerfe_.pop_front();
        if (wurf < 0 || wurf >= n) {
            throw std::logic_error("scripted draw outside 0..n-1");
        }
        return wurf;
    }

    void Dazu(const std::vector<std::int32_t>& wuerfe) {
        wuerfe_.insert(wuerfe_.end(), wuerfe.begin(), wuerfe.end());
    }

    [[nodiscard]] std::size_t Uebrig() const { return wuerfe_.size(); }

    std::vector<std::int32_t> spannen;
    int saaten = 0;

private:
    std::deque<std::int32_t> wuerfe_;
};

// An exercise as it stands on the board, its signs following its operator numbers.
inline Aufgabe MacheAufgabe(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                            std::uint8_t op1, std::uint8_t op2, std::uint8_t op3,
                            std::uint8_t baumTyp) {
    Aufgabe aufgabe;
    aufgabe.a = a;
    aufgabe.b = b;
    aufgabe.c = c;
    aufgabe.d = d;
    aufgabe.op1 = op1;
    aufgabe.op2 = op2;
    aufgabe.op3 = op3;
    aufgabe.rz1 = ZeichenVon(op1);
    aufgabe.rz2 = ZeichenVon(op2);
    aufgabe.rz3 = ZeichenVon(op3);
    aufgabe.baumTyp = baumTyp;
    return aufgabe;
}

// The draws that make ZufallsAufgabe produce the given exercise at the given level.
// Only the numbers, the operator numbers and the shape of the exercise are read.
inline std::vector<std::int32_t> WuerfeFuer(const Aufgabe& aufgabe, std::int32_t stufe) {
    const std::int32_t haelfte = (8 * stufe + 12) / 2;
    // The first drawn value that maps to each operator number.
    constexpr std::int32_t ersterWurf[] = {0, 7, 20, 24};
    return {aufgabe.a + haelfte,     aufgabe.b + haelfte,          aufgabe.c + haelfte,
            aufgabe.d + haelfte,     ersterWurf[aufgabe.op1],      ersterWurf[aufgabe.op2],
            ersterWurf[aufgabe.op3], std::int32_t{aufgabe.baumTyp}};
}

} // namespace minurix::testhilfe

// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of drawing exercises: one pass, a whole generation at each level, and the worst case
// in which all 2001 passes run, and the draw of an exercise that practises one kind of mistake;
// beside them, what a check adds to teach the pupil: the way to the value and the search for a
// typical mistake, which run once a check and never in a pass. Before the timings it prints how
// many passes a generation takes on average with the real generator.
#include "engine/aufgabe.h"
#include "engine/generierung.h"
#include "engine/term.h"
#include "engine/zufall.h"
#include "lernhilfe/loesungsweg.h"
#include "lernhilfe/tipp.h"
#include "lernhilfe/uebungsart.h"
#include "uebung/uebungsaufgabe.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace minurix {
namespace {

// Every number 0 and every operator a division: each pass divides by zero, and the fallback
// 0 - 0 - 0 + 0 repeats a previous value of 0, so a generation runs all 2001 passes.
class NurNullDivision final : public Zufallsquelle {
public:
    void SaeAusUhr() override {}
    std::int32_t Zufall(std::int32_t n) override {
        if (n == 5) {
            return 0; // the shape
        }
        if (n == 33) {
            return 24; // an operator at level 4: division
        }
        return n / 2; // a number: the middle of the range is 0
    }
};

// Every number 1 and every operator a multiplication: each pass is valid and new but has no
// negative factor, so a practice draw of the sign rule tests all its passes and finds none.
class NurEinsMalEins final : public Zufallsquelle {
public:
    void SaeAusUhr() override {}
    std::int32_t Zufall(std::int32_t n) override {
        if (n == 5) {
            return 0; // the shape
        }
        if (n == 33) {
            return 20; // an operator at level 4: multiplication
        }
        return n / 2 + 1; // a number: one above the middle of the range
    }
};

void EinDurchlauf(benchmark::State& state) {
    const auto stufe = static_cast<std::int32_t>(state.range(0));
    UhrZufall zufall;
    zufall.SaeAusUhr();
    Aufgabe aufgabe;
    std::string term;
    for (auto _ : state) {
        bool gueltig = true;
        ZufallsAufgabe(aufgabe, stufe, zufall);
        benchmark::DoNotOptimize(BaueTerm(aufgabe, term, gueltig));
        benchmark::DoNotOptimize(term.data());
    }
}
BENCHMARK(EinDurchlauf)->DenseRange(1, 4);

void GanzeNeueAufgabe(benchmark::State& state) {
    const auto stufe = static_cast<std::int32_t>(state.range(0));
    UhrZufall zufall;
    zufall.SaeAusUhr();
    Aufgabe aufgabe;
    std::int32_t letztes = 2;
    const std::function<void()> nichts = [] {};
    for (auto _ : state) {
        benchmark::DoNotOptimize(NeueAufgabe(aufgabe, letztes, stufe, zufall, nichts));
    }
}
BENCHMARK(GanzeNeueAufgabe)->DenseRange(1, 4);

void SchlimmsterFall(benchmark::State& state) {
    NurNullDivision zufall;
    Aufgabe aufgabe;
    const std::function<void()> nichts = [] {};
    for (auto _ : state) {
        std::int32_t letztes = 0;
        const NeueAufgabeErgebnis ergebnis = NeueAufgabe(aufgabe, letztes, 4, zufall, nichts);
        if (ergebnis.durchlaeufe != LetzterDurchlauf) {
            state.SkipWithError("the worst case did not run all passes");
            break;
        }
    }
    state.counters["passes"] = LetzterDurchlauf;
}
BENCHMARK(SchlimmsterFall);

// A practice exercise is drawn where an ordinary one is, so it too must come within one frame at
// 60 Hz, 16.7 ms, at level 4 as at every other.
void UebungsaufgabeZiehen(benchmark::State& state) {
    const auto art = static_cast<Uebungsart>(state.range(0));
    const auto stufe = static_cast<std::int32_t>(state.range(1));
    UhrZufall zufall;
    zufall.SaeAusUhr();
    Aufgabe aufgabe;
    std::int32_t letztes = 2;
    const std::function<void()> nichts = [] {};
    for (auto _ : state) {
        benchmark::DoNotOptimize(NeueUebungsaufgabe(aufgabe, letztes, stufe, art, zufall, nichts));
    }
    state.SetLabel(std::string(Optionswort(art)));
}
BENCHMARK(UebungsaufgabeZiehen)
    ->ArgNames({"art", "stufe"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (std::size_t art = 0; art < anzahlUebungsarten; ++art) {
            for (std::int32_t stufe = 1; stufe <= 4; ++stufe) {
                if (KannUeben(stufe, static_cast<Uebungsart>(art))) {
                    b->Args({static_cast<std::int64_t>(art), stufe});
                }
            }
        }
    });

// The most a practice draw costs: every pass drawn, built and tested in vain, before the caller
// draws an ordinary exercise instead.
void UebungSchlimmsterFall(benchmark::State& state) {
    NurEinsMalEins zufall;
    Aufgabe aufgabe;
    const std::function<void()> nichts = [] {};
    for (auto _ : state) {
        std::int32_t letztes = 2;
        if (NeueUebungsaufgabe(aufgabe, letztes, 4, Uebungsart::Vorzeichenregel, zufall, nichts)) {
            state.SkipWithError("the worst case found an exercise");
            break;
        }
    }
    state.counters["passes"] = UebungsDurchlaeufe;
}
BENCHMARK(UebungSchlimmsterFall);

// Level-4 exercises as the game poses them, drawn before the timing.
std::vector<std::pair<Aufgabe, std::int32_t>> Gezogene(std::size_t anzahl) {
    UhrZufall zufall;
    zufall.SaeAusUhr();
    std::vector<std::pair<Aufgabe, std::int32_t>> aufgaben(anzahl);
    std::int32_t letztes = 2;
    for (auto& [aufgabe, wert] : aufgaben) {
        wert = NeueAufgabe(aufgabe, letztes, 4, zufall, {}).wert;
    }
    return aufgaben;
}

// The wrong answer one more than the value matches no mistake in most exercises, so the search
// runs through every rule: the most a check can cost.
void LernhilfeEinerPruefung(benchmark::State& state) {
    const auto aufgaben = Gezogene(1024);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [aufgabe, wert] = aufgaben[i++ % aufgaben.size()];
        benchmark::DoNotOptimize(LoesungswegVon(aufgabe));
        benchmark::DoNotOptimize(FindeTipp(aufgabe, wert + 1));
    }
}
BENCHMARK(LernhilfeEinerPruefung);

void DruckeDurchlaeufeProAufgabe() {
    constexpr int generationen = 100000;
    UhrZufall zufall;
    zufall.SaeAusUhr();
    std::printf("Passes per generation with the real generator (%d generations per level)\n",
                generationen);
    std::printf("%-6s %10s %10s\n", "level", "mean", "most");
    for (std::int32_t stufe = 1; stufe <= 4; ++stufe) {
        Aufgabe aufgabe;
        std::int32_t letztes = 2;
        long long summe = 0;
        int meiste = 0;
        for (int i = 0; i < generationen; ++i) {
            const int durchlaeufe = NeueAufgabe(aufgabe, letztes, stufe, zufall, {}).durchlaeufe;
            summe += durchlaeufe;
            meiste = std::max(meiste, durchlaeufe);
        }
        std::printf("%-6d %10.3f %10d\n", stufe, static_cast<double>(summe) / generationen, meiste);
    }
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace
} // namespace minurix

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    minurix::DruckeDurchlaeufeProAufgabe();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The tally that the end of the game reads on another thread, as Qt's Wayland event thread does
// when the compositor goes away, while the game is in the middle of a step.
#include "spiel/spielleitung.h"

#include "tests/support/saat.h"
#include "tests/support/saat_zufall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace minurix {
namespace {

// Every tally that the reader sees is one that the game had after a finished step: never one
// half counted, whose columns would contradict each other in the record.
TEST(VeroeffentlichteBilanz, IsAlwaysTheTallyOfAFinishedStep) {
    const std::uint32_t saat = testhilfe::Saat();
    testhilfe::SaatZufall zufall(saat);
    std::mt19937 antworten(saat);
    Spielleitung spiel(zufall, 1);

    std::atomic<bool> vorbei = false;
    std::vector<Spielbilanz> gesehen;
    std::thread leser([&] {
        while (!vorbei.load()) {
            Spielbilanz bilanz = spiel.VeroeffentlichteBilanz();
            if (gesehen.empty() || !(gesehen.back() == bilanz)) {
                gesehen.push_back(std::move(bilanz));
            }
        }
    });

    // The tallies after each step, taken on the game's own thread.
    std::vector<Spielbilanz> schritte{spiel.Bilanz()};
    spiel.Beginne();
    schritte.push_back(spiel.Bilanz());
    bool gewonnen = false;
    for (int aufgabe = 0; aufgabe < 300 && !gewonnen; ++aufgabe) {
        spiel.BeginneAufgabe();
        schritte.push_back(spiel.Bilanz());
        const std::int32_t wert = spiel.ErzeugeAufgabe({}).wert;
        schritte.push_back(spiel.Bilanz());
        while (spiel.NimmtAntwort()) {
            // Right two times in three, so that the levels go up and down.
            const bool richtig = antworten() % 3 != 0;
            gewonnen = spiel.Pruefe(std::to_string(richtig ? wert : wert + 1)).gewonnen;
            schritte.push_back(spiel.Bilanz());
        }
    }
    vorbei = true;
    leser.join();

    for (const Spielbilanz& bilanz : gesehen) {
        ASSERT_NE(std::find(schritte.begin(), schritte.end(), bilanz), schritte.end())
            << "a tally of no finished step, " << bilanz.gestellt << " exercises posed";
    }
    EXPECT_EQ(spiel.VeroeffentlichteBilanz(), spiel.Bilanz());
}

} // namespace
} // namespace minurix

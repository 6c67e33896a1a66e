// SPDX-License-Identifier: GPL-3.0-or-later
#include "spiel/bilanztext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace minurix {
namespace {

// The record comes back as one sentence per string; the lines on practice and on exercises posed
// again appear only where those counts are set, and a line on an open exercise appears only in the
// first record.
TEST(BilanzInWorten, TellsThePracticeAndTheRepeatsOnlyWhereThereWereAny) {
    // One exercise posed and none right or lost leaves it undecided, hence "noch offen"; level and
    // highest level keep their defaults, printed as 1.
    Spielbilanz ohne;
    ohne.gestellt = 1;
    ohne.punkte = 0;
    EXPECT_EQ(BilanzInWorten(ohne),
              (std::vector<std::string>{
                  "Du hast 1 Aufgabe bekommen.",
                  "Richtig im 1. Versuch: 0, im 2. Versuch: 0, im 3. Versuch: 0. Verloren: 0.",
                  "Die letzte Aufgabe war noch offen.",
                  "Punkte am Ende: 0, Stufe am Ende: 1, h\u00f6chste Stufe: 1.",
              }));

    // Nine posed against 5 + 2 + 1 right and 1 lost leaves none undecided, so no open line appears
    // here.
    Spielbilanz mit;
    mit.gestellt = 9;
    mit.richtigImVersuch = {5, 2, 1};
    mit.verloren = 1;
    mit.punkte = 412;
    mit.stufe = 5;
    mit.hoechsteStufe = 5;
    mit.gewonnen = true;
    // As the expected text shows, the second, third and fourth values read as exercises posed,
    // right at the first attempt, and secure: one exercise gives the singular "1 Aufgabe" and no
    // "jetzt sicher".
    mit.uebung[static_cast<std::size_t>(Uebungsart::MinusNegativeZahl)] = {2, 1, 1, false};
    mit.uebung[static_cast<std::size_t>(Uebungsart::Vorzeichenregel)] = {1, 3, 2, true};
    mit.wiederholt = 1;
    mit.wiederholtGeloest = 1;
    // The sign rule is set after minus a negative number yet printed before it, so the practice
    // lines follow the kinds' order, not the order they were filled.
    EXPECT_EQ(BilanzInWorten(mit),
              (std::vector<std::string>{
                  "Du hast 9 Aufgaben bekommen.",
                  "Richtig im 1. Versuch: 5, im 2. Versuch: 2, im 3. Versuch: 1. Verloren: 1.",
                  "Punkte am Ende: 412, Stufe am Ende: 5, h\u00f6chste Stufe: 5.",
                  "Du hast gewonnen!",
                  "\u00dcbung: Die Vorzeichenregel \u2013 3 Aufgaben, davon 2 im 1. Versuch "
                  "richtig; jetzt sicher.",
                  "\u00dcbung: Minus eine negative Zahl \u2013 1 Aufgabe, davon 1 im 1. Versuch "
                  "richtig.",
                  "Wiederholte Aufgaben: 1, davon gel\u00f6st: 1.",
              }));
}

} // namespace
} // namespace minurix

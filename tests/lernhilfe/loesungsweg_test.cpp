// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/term.h"
#include "lernhilfe/loesungsweg.h"
#include "tests/support/skript_zufall.h"

#include <gtest/gtest.h>

#include <string>

namespace minurix {
namespace {

using testhilfe::MacheAufgabe;

struct Fall {
    const char* name;
    Aufgabe aufgabe;
    Loesungsweg weg;
};

// Per shape, the steps bottom-up with their operands, their results and the node of the drawn
// tree that each one fills.
const Fall faelle[] = {
    {"((-7) * 3 - 4) + 2",
     MacheAufgabe(-7, 3, 4, 2, 2, 1, 0, 0),
     {{{-7, 2, 3, -21, Knoten::LinksUnten},
       {-21, 1, 4, -25, Knoten::LinksOben},
       {-25, 0, 2, -23, Knoten::Wurzel}}}},
    {"[(-3) + 4] * [2 - (-6)]",
     MacheAufgabe(-3, 4, 2, -6, 0, 2, 1, 1),
     {{{-3, 0, 4, 1, Knoten::LinksUnten},
       {2, 1, -6, 8, Knoten::RechtsUnten},
       {1, 2, 8, 8, Knoten::Wurzel}}}},
    {"6 - (-3) * [2 + (-4)]",
     MacheAufgabe(6, -3, 2, -4, 1, 2, 0, 2),
     {{{2, 0, -4, -2, Knoten::RechtsUnten},
       {-3, 2, -2, 6, Knoten::RechtsOben},
       {6, 1, 6, 0, Knoten::Wurzel}}}},
    {"{8 - (-2) * 5} : (-3)",
     MacheAufgabe(8, -2, 5, -3, 1, 2, 3, 3),
     {{{-2, 2, 5, -10, Knoten::Mitte},
       {8, 1, -10, 18, Knoten::LinksOben},
       {18, 3, -3, -6, Knoten::Wurzel}}}},
    {"9 * [(-7) - 3] : 2",
     MacheAufgabe(9, -7, 3, 2, 2, 1, 3, 4),
     {{{-7, 1, 3, -10, Knoten::Mitte},
       {-10, 3, 2, -5, Knoten::RechtsOben},
       {9, 2, -5, -45, Knoten::Wurzel}}}},
    // A shape byte beyond 4 is worked as shape 4, as it is built and drawn.
    {"shape byte 9",
     MacheAufgabe(9, -7, 3, 2, 2, 1, 3, 9),
     {{{-7, 1, 3, -10, Knoten::Mitte},
       {-10, 3, 2, -5, Knoten::RechtsOben},
       {9, 2, -5, -45, Knoten::Wurzel}}}},
};

TEST(Loesungsweg, WorksEveryShapeBottomUpToTheValueOfTheTerm) {
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(LoesungswegVon(fall.aufgabe), fall.weg);

        Aufgabe aufgabe = fall.aufgabe;
        std::string term;
        bool gueltig = true;
        EXPECT_EQ(LoesungswegVon(fall.aufgabe).back().ergebnis, BaueTerm(aufgabe, term, gueltig));
    }
}

} // namespace
} // namespace minurix

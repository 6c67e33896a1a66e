// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/aufgabe.h"
#include "engine/generierung.h"
#include "engine/term.h"
#include "tests/support/handrechnung.h"
#include "tests/support/saat.h"
#include "tests/support/saat_zufall.h"
#include "tests/support/skript_zufall.h"
#include "tests/support/term_leser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace minurix {
namespace {

using testhilfe::MacheAufgabe;
using testhilfe::SkriptZufall;
using testhilfe::WuerfeFuer;

// 1 + 2 + 3 + 4 in shape 0: valid, value 10.
const Aufgabe zehn = MacheAufgabe(1, 2, 3, 4, 0, 0, 0, 0);
// 1 : 0 ... : a division by zero.
const Aufgabe durchNull = MacheAufgabe(1, 0, 0, 0, 3, 3, 3, 2);
// 7 : 2 + 1 + 1: a division with a remainder.
const Aufgabe mitRest = MacheAufgabe(7, 2, 1, 1, 3, 0, 0, 0);

struct Lauf {
    NeueAufgabeErgebnis ergebnis;
    std::vector<std::uint8_t> gezeichneteFormen; // the shape on the board after every pass
};

Lauf Generiere(Aufgabe& aufgabe, std::int32_t& letztes, std::int32_t stufe, SkriptZufall& zufall) {
    Lauf lauf;
    lauf.ergebnis = NeueAufgabe(aufgabe, letztes, stufe, zufall,
                                [&] { lauf.gezeichneteFormen.push_back(aufgabe.baumTyp); });
    return lauf;
}

TEST(NeueAufgabe, AcceptsAValidNewExerciseInTheFirstPass) {
    SkriptZufall zufall(WuerfeFuer(zehn, 3));
    Aufgabe aufgabe;
    std::int32_t letztes = 2;
    const Lauf lauf = Generiere(aufgabe, letztes, 3, zufall);
    EXPECT_EQ(lauf.ergebnis.durchlaeufe, 1);
    EXPECT_EQ(lauf.ergebnis.wert, 10);
    EXPECT_EQ(lauf.ergebnis.term, "1 + 2 + 3 + 4");
    EXPECT_EQ(letztes, 10);
    EXPECT_EQ(lauf.gezeichneteFormen, std::vector<std::uint8_t>{0});
    EXPECT_EQ(zufall.Uebrig(), 0u);
}

TEST(NeueAufgabe, DrawsAgainForFailedDivisionsAndRepeatedValues) {
    struct Fall {
        const char* name;
        std::vector<Aufgabe> abgelehnt;
        std::int32_t letztes;
    };
    const Fall faelle[] = {
        {"division by zero", {durchNull}, 2},
        {"division with a remainder", {mitRest}, 2},
        {"the previous value", {zehn}, 10},
        {"all three in a row", {durchNull, zehn, mitRest}, 10},
    };
    const Aufgabe neu = MacheAufgabe(-3, 4, 2, -6, 0, 2, 1, 1); // value 8
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        SkriptZufall zufall;
        for (const Aufgabe& abgelehnt : fall.abgelehnt) {
            zufall.Dazu(WuerfeFuer(abgelehnt, 3));
        }
        zufall.Dazu(WuerfeFuer(neu, 3));
        Aufgabe aufgabe;
        std::int32_t letztes = fall.letztes;
        const Lauf lauf = Generiere(aufgabe, letztes, 3, zufall);
        EXPECT_EQ(lauf.ergebnis.durchlaeufe, static_cast<int>(fall.abgelehnt.size()) + 1);
        EXPECT_EQ(lauf.ergebnis.wert, 8);
        EXPECT_EQ(letztes, 8);
        EXPECT_EQ(aufgabe.baumTyp, 1);
        EXPECT_EQ(lauf.gezeichneteFormen.size(), fall.abgelehnt.size() + 1);
    }
}

// A source that only ever yields a division by zero: pass 2000 takes the fallback
// a - b - c + d, and pass 2001 another one only when the first repeats the previous value.
TEST(NeueAufgabe, EndsWithTheFallbackWhenEveryDrawIsRejected) {
    struct Fall {
        std::int32_t letztes;
        int durchlaeufe;
    };
    const Fall faelle[] = {{2, ErsatzDurchlauf}, {0, LetzterDurchlauf}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.letztes);
        SkriptZufall zufall;
        for (int i = 0; i < LetzterDurchlauf; ++i) {
            zufall.Dazu(WuerfeFuer(MacheAufgabe(0, 0, 0, 0, 3, 3, 3, 3), 4));
        }
        Aufgabe aufgabe;
        std::int32_t letztes = fall.letztes;
        const Lauf lauf = Generiere(aufgabe, letztes, 4, zufall);
        EXPECT_EQ(lauf.ergebnis.durchlaeufe, fall.durchlaeufe);
        EXPECT_EQ(lauf.ergebnis.wert, 0);
        EXPECT_EQ(lauf.ergebnis.term, "0 \u2013 0 \u2013 0 + 0");
        EXPECT_EQ(aufgabe.baumTyp, 0);
        EXPECT_EQ(aufgabe.op1, 1);
        EXPECT_EQ(aufgabe.op2, 1);
        EXPECT_EQ(aufgabe.op3, 0);
        ASSERT_EQ(lauf.gezeichneteFormen.size(), static_cast<std::size_t>(fall.durchlaeufe));
        EXPECT_EQ(lauf.gezeichneteFormen[ErsatzDurchlauf - 2], 3);
        EXPECT_EQ(lauf.gezeichneteFormen.back(), 0); // the tree shows the fallback's shape
        // The fallback is an exercise that every level could have drawn with these numbers.
        for (std::int32_t stufe = 1; stufe <= 4; ++stufe) {
            EXPECT_TRUE(Ziehbar(aufgabe, stufe)) << "level " << stufe;
        }
    }
}

// With many real draws: every accepted exercise is new, its value is the one worked by hand with
// every division even, and its text shows the numbers and signs in order with that value.
TEST(NeueAufgabe, RealDrawsOnlyAcceptExactNewExercises) {
    const std::uint32_t saat = testhilfe::Saat();
    SCOPED_TRACE(testing::Message() << "MINURIX_SEED=" << saat);
    testhilfe::SaatZufall zufall(saat);
    for (std::int32_t stufe = 1; stufe <= 4; ++stufe) {
        SCOPED_TRACE(testing::Message() << "level " << stufe);
        Aufgabe aufgabe;
        std::int32_t letztes = 2;
        for (int i = 0; i < 2000; ++i) {
            const std::int32_t vorher = letztes;
            const NeueAufgabeErgebnis ergebnis = NeueAufgabe(aufgabe, letztes, stufe, zufall, {});
            if (ergebnis.durchlaeufe < LetzterDurchlauf) {
                ASSERT_NE(ergebnis.wert, vorher);
            }
            ASSERT_EQ(letztes, ergebnis.wert);
            ASSERT_EQ(testhilfe::WertVonHand(aufgabe), ergebnis.wert);
            ASSERT_EQ(termleser::WertDesTexts(ergebnis.term), (termleser::Bruch{ergebnis.wert, 1}))
                << ergebnis.term;
            ASSERT_EQ(termleser::OhneKlammern(ergebnis.term), termleser::Reihenfolge(aufgabe));
            ASSERT_TRUE(termleser::KlammernStimmen(ergebnis.term)) << ergebnis.term;
            ASSERT_TRUE(Ziehbar(aufgabe, stufe)) << ergebnis.term;
            if (stufe < 3) { // no multiplication at level 1, no division at level 2
                ASSERT_LE(std::max({aufgabe.op1, aufgabe.op2, aufgabe.op3}), stufe);
            }
        }
    }
}

} // namespace
} // namespace minurix

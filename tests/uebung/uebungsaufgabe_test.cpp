// SPDX-License-Identifier: GPL-3.0-or-later
#include "uebung/uebungsaufgabe.h"

#include "engine/aufgabe.h"
#include "engine/term.h"
#include "tests/support/bekannte_aufgaben.h"
#include "tests/support/handrechnung.h"
#include "tests/support/saat.h"
#include "tests/support/saat_zufall.h"
#include "tests/support/skript_zufall.h"
#include "tests/support/term_leser.h"
#include "tests/support/uebungsprobe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace minurix {
namespace {

using testhilfe::MacheAufgabe;
using testhilfe::SkriptZufall;
using testhilfe::WertVon;
using testhilfe::WuerfeFuer;

// 1 : 0 : 0 : 0 divides by zero.
const Aufgabe durchNull = MacheAufgabe(1, 0, 0, 0, 3, 3, 3, 2);

// Compares the numbers, the three operators and the tree type; the rz fields are left out because
// they follow from the operators, which the real-draw test checks on its own.
bool GleicheAufgabe(const Aufgabe& x, const Aufgabe& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.op1 == y.op1 &&
           x.op2 == y.op2 && x.op3 == y.op3 && x.baumTyp == y.baumTyp;
}

TEST(NeueUebungsaufgabe, DrawsUntilAValidNewExerciseThatPractisesTheKind) {
    // Each case scripts four draws, and each of the first three is rejected for a different reason
    // before the fourth is taken.
    struct Fall {
        Uebungsart art;
        Aufgabe ohne;       // does not practise the kind
        Aufgabe wiederholt; // practises it, but its value is the previous one
        Aufgabe neu;        // practises it
        std::int32_t wert;  // of neu
        std::string term;
    };
    const Fall faelle[] = {
        {Uebungsart::Vorzeichenregel, MacheAufgabe(1, 2, 3, 4, 2, 2, 2, 0),
         MacheAufgabe(-7, 3, 4, 2, 2, 1, 0, 0), MacheAufgabe(-2, 3, 1, 5, 2, 2, 0, 0), -1,
         " (-2)  \u2022 3 \u2022 1 + 5"},
        {Uebungsart::MinusNegativeZahl, MacheAufgabe(9, 1, 1, 1, 1, 1, 1, 0),
         MacheAufgabe(6, 2, 5, 1, 1, 1, 0, 3), MacheAufgabe(2, -6, 3, 4, 1, 0, 1, 0), 7,
         "2 \u2013  (-6)  + 3 \u2013 4"},
        {Uebungsart::PlusNegativeZahl, MacheAufgabe(9, 1, 1, 1, 1, 1, 1, 0),
         MacheAufgabe(4, -2, 3, 5, 0, 1, 0, 0), MacheAufgabe(1, 2, 3, -4, 0, 0, 0, 0), 2,
         "1 + 2 + 3 +  (-4) "},
        {Uebungsart::Rechenreihenfolge, MacheAufgabe(1, 2, 3, 4, 0, 0, 0, 2),
         MacheAufgabe(9, 4, 2, 1, 1, 1, 0, 4), MacheAufgabe(5, 3, 2, 1, 1, 1, 1, 2), 3,
         "5 \u2013  { 3 \u2013  [ 2 \u2013 1 ]  } "},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(Optionswort(fall.art));
        // The first draw does not practise the kind, durchNull divides by zero, and the third has
        // the value held in letztes. Only neu passes all three checks, so four passes are
        // expected.
        const std::vector<Aufgabe> zuege{fall.ohne, durchNull, fall.wiederholt, fall.neu};
        SkriptZufall zufall;
        for (const Aufgabe& zug : zuege) {
            // Every draw is scripted for level 3, the level passed below. Uebrig() being 0
            // afterwards shows that no further rolls were taken after neu was accepted.
            zufall.Dazu(WuerfeFuer(zug, 3));
        }
        Aufgabe aufgabe;
        std::int32_t letztes = WertVon(fall.wiederholt);
        int gezeichnet = 0;
        const auto ergebnis =
            NeueUebungsaufgabe(aufgabe, letztes, 3, fall.art, zufall, [&] { ++gezeichnet; });
        ASSERT_TRUE(ergebnis.has_value());
        EXPECT_EQ(ergebnis->durchlaeufe, 4);
        EXPECT_EQ(ergebnis->wert, fall.wert);
        EXPECT_EQ(ergebnis->term, fall.term);
        EXPECT_EQ(letztes, fall.wert);
        EXPECT_TRUE(GleicheAufgabe(aufgabe, fall.neu));
        EXPECT_EQ(gezeichnet, 4);
        EXPECT_EQ(zufall.Uebrig(), 0u);
    }
}

// Level 1 has no multiplication or division, so the sign rule is never tried for.
TEST(NeueUebungsaufgabe, DrawsNothingAtALevelThatCannotPoseTheKind) {
    // The script is left empty because nothing may be drawn at all.
    SkriptZufall zufall;
    const Aufgabe vorher = MacheAufgabe(-7, 3, 4, 2, 1, 1, 0, 0);
    Aufgabe aufgabe = vorher;
    std::int32_t letztes = 5;
    int gezeichnet = 0;
    // Because level 1 cannot pose the kind, it returns nullopt before any pass. Every output is
    // left untouched: no roll is consumed, the callback is never called, and both letztes and the
    // exercise keep their old values.
    EXPECT_EQ(NeueUebungsaufgabe(aufgabe, letztes, 1, Uebungsart::Vorzeichenregel, zufall,
                                 [&] { ++gezeichnet; }),
              std::nullopt);
    EXPECT_TRUE(zufall.spannen.empty());
    EXPECT_EQ(gezeichnet, 0);
    EXPECT_EQ(letztes, 5);
    EXPECT_TRUE(GleicheAufgabe(aufgabe, vorher));
}

// The bound is the 1999 passes an ordinary generation runs before its fallback.
TEST(NeueUebungsaufgabe, GivesUpAfterTheOrdinaryPassesLeavingThePreviousValue) {
    struct Fall {
        const char* name;
        Uebungsart art;
        Aufgabe immer;
        std::int32_t letztes;
    };
    const Fall faelle[] = {
        {"never practises the kind", Uebungsart::Vorzeichenregel,
         MacheAufgabe(1, 2, 3, 4, 2, 2, 2, 0), 2},
        {"always the previous value", Uebungsart::Vorzeichenregel,
         MacheAufgabe(-7, 3, 4, 2, 2, 1, 0, 0), -23},
        {"never comes out even", Uebungsart::Rechenreihenfolge, durchNull, 2},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        SkriptZufall zufall;
        // Exactly 1999 identical draws are scripted. Uebrig() being 0 proves that every one of
        // them was taken, and none beyond them.
        for (int i = 0; i < 1999; ++i) {
            zufall.Dazu(WuerfeFuer(fall.immer, 4));
        }
        Aufgabe aufgabe;
        std::int32_t letztes = fall.letztes;
        int gezeichnet = 0;
        EXPECT_EQ(NeueUebungsaufgabe(aufgabe, letztes, 4, fall.art, zufall, [&] { ++gezeichnet; }),
                  std::nullopt);
        EXPECT_EQ(gezeichnet, 1999);
        EXPECT_EQ(zufall.Uebrig(), 0u);
        // After giving up, letztes keeps the value from before, while aufgabe is left holding the
        // last rejected draw.
        EXPECT_EQ(letztes, fall.letztes);
        EXPECT_TRUE(GleicheAufgabe(aufgabe, fall.immer));
    }
}

// The highest operator number a level draws: multiplication joins at level 2, division at 3.
std::uint8_t HoechsterOperator(std::int32_t stufe) {
    // Level 1 gives 1, level 2 gives 2, and levels 3 and 4 both give 3. Operator 0 is plus and 1
    // is minus, as the fixtures above show.
    return static_cast<std::uint8_t>(std::min(stufe, 3));
}

// Many real draws of every kind at every level that can pose it: each is an exercise the
// ordinary generation could have posed, and practises its kind by the slips worked by hand. Its
// value is the one worked by hand, every division even, and the one its text reads.
TEST(NeueUebungsaufgabe, RealDrawsKeepTheGenerationsRulesAndPractiseTheKind) {
    constexpr Uebungsart arten[] = {Uebungsart::Vorzeichenregel, Uebungsart::MinusNegativeZahl,
                                    Uebungsart::PlusNegativeZahl, Uebungsart::Rechenreihenfolge};
    // The seed goes into the trace so that a failure reports the seed that drew it.
    const std::uint32_t saat = testhilfe::Saat();
    SCOPED_TRACE(testing::Message() << "MINURIX_SEED=" << saat);
    testhilfe::SaatZufall zufall(saat);
    for (const Uebungsart art : arten) {
        for (std::int32_t stufe = 1; stufe <= 4; ++stufe) {
            if (!KannUeben(stufe, art)) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << Optionswort(art) << " at level " << stufe);
            // The level's numbers: -10..9 at level 1, up to -22..21 at level 4.
            const std::int32_t kleinste = -(4 * stufe + 6);
            const std::int32_t groesste = 4 * stufe + 5;
            Aufgabe aufgabe;
            // Starting at 2 matches the game's starting previous value. letztes carries across
            // iterations, so each draw is checked against the value of the one before.
            std::int32_t letztes = 2;
            for (int i = 0; i < 2000; ++i) {
                const std::int32_t vorher = letztes;
                int gezeichnet = 0;
                const auto ergebnis =
                    NeueUebungsaufgabe(aufgabe, letztes, stufe, art, zufall, [&] { ++gezeichnet; });
                ASSERT_TRUE(ergebnis.has_value());
                // The slips are worked out by hand here, independently of the generation's own
                // check for the kind.
                ASSERT_TRUE(testhilfe::UebtVonHand(aufgabe, art));
                for (const std::int32_t zahl : {aufgabe.a, aufgabe.b, aufgabe.c, aufgabe.d}) {
                    ASSERT_GE(zahl, kleinste);
                    ASSERT_LE(zahl, groesste);
                }
                for (const std::uint8_t op : {aufgabe.op1, aufgabe.op2, aufgabe.op3}) {
                    ASSERT_LE(op, HoechsterOperator(stufe));
                }
                ASSERT_EQ(aufgabe.rz1, ZeichenVon(aufgabe.op1));
                ASSERT_EQ(aufgabe.rz2, ZeichenVon(aufgabe.op2));
                ASSERT_EQ(aufgabe.rz3, ZeichenVon(aufgabe.op3));
                ASSERT_LE(aufgabe.baumTyp, 4);
                // The hand-worked value must equal the returned value.
                ASSERT_EQ(testhilfe::WertVonHand(aufgabe), ergebnis->wert);
                // The text is evaluated as exact fractions, so a result with denominator 1 means
                // no division in the term left a remainder.
                ASSERT_EQ(termleser::WertDesTexts(ergebnis->term),
                          (termleser::Bruch{ergebnis->wert, 1}))
                    << ergebnis->term;
                // With the brackets removed, the text must list the numbers and operators in the
                // exercise's own order. The following line then checks that the brackets
                // themselves are placed correctly.
                ASSERT_EQ(termleser::OhneKlammern(ergebnis->term), termleser::Reihenfolge(aufgabe));
                ASSERT_TRUE(termleser::KlammernStimmen(ergebnis->term)) << ergebnis->term;
                // A successful draw never repeats the previous value, and it updates letztes to
                // the new one.
                ASSERT_NE(ergebnis->wert, vorher);
                ASSERT_EQ(letztes, ergebnis->wert);
                // Every pass counted by the callback must also be counted in durchlaeufe.
                ASSERT_EQ(gezeichnet, ergebnis->durchlaeufe);
            }
        }
    }
}

} // namespace
} // namespace minurix

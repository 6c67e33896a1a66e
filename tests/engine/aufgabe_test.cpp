// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/aufgabe.h"
#include "tests/support/skript_zufall.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace minurix {
namespace {

using testhilfe::SkriptZufall;

// SkriptZufall hands out its scripted values in order and records in spannen every span it is
// asked for. That fixes the order of draws as four numbers, three operators and the shape. The
// values 0..3 give a..d = -10..-7, that is level 1's smallest number plus the drawn value. The
// operator values 0, 7 and 19 give 0, 1 and 1, following the borders checked further down. The
// shape value 4 becomes baumTyp 4.
TEST(ZufallsAufgabe, DrawsFourNumbersThenThreeOperatorsThenTheShape) {
    SkriptZufall zufall({0, 1, 2, 3, 0, 7, 19, 4});
    Aufgabe aufgabe;
    ZufallsAufgabe(aufgabe, 1, zufall);
    EXPECT_EQ(zufall.spannen, (std::vector<std::int32_t>{20, 20, 20, 20, 20, 20, 20, 5}));
    EXPECT_EQ(aufgabe.a, -10);
    EXPECT_EQ(aufgabe.b, -9);
    EXPECT_EQ(aufgabe.c, -8);
    EXPECT_EQ(aufgabe.d, -7);
    EXPECT_EQ(aufgabe.op1, 0);
    EXPECT_EQ(aufgabe.op2, 1);
    EXPECT_EQ(aufgabe.op3, 1);
    EXPECT_EQ(aufgabe.rz1, "+");
    // This is the escaped form of the same UTF-8 sequence as Rechenzeichen[1], so the sign stored
    // for operator 1 is the typographic minus.
    EXPECT_EQ(aufgabe.rz2, "\u2013");
    EXPECT_EQ(aufgabe.baumTyp, 4);
}

// The drawn values 0, breite-1 and breite/2 land on the lowest, highest and middle number, so the
// range is kleinste..kleinste+breite-1. At level 2, breite 28 gives -14, -14+27 = 13 and -14+14 =
// 0.
TEST(ZufallsAufgabe, NumberRangeOfEveryLevel) {
    struct Stufe {
        std::int32_t stufe, breite, kleinste, groesste, operatorSpanne;
    };
    const Stufe stufen[] = {
        {1, 20, -10, 9, 20},
        {2, 28, -14, 13, 24},
        {3, 36, -18, 17, 30},
        {4, 44, -22, 21, 33},
    };
    for (const Stufe& s : stufen) {
        SCOPED_TRACE(testing::Message() << "level " << s.stufe);
        // The three operator draws of 0 all give plus and the shape draw of 0 gives shape 0. Only
        // the number range and the spans asked for matter here.
        SkriptZufall zufall({0, s.breite - 1, s.breite / 2, 0, 0, 0, 0, 0});
        Aufgabe aufgabe;
        ZufallsAufgabe(aufgabe, s.stufe, zufall);
        EXPECT_EQ(aufgabe.a, s.kleinste);
        EXPECT_EQ(aufgabe.b, s.groesste);
        EXPECT_EQ(aufgabe.c, 0);
        EXPECT_EQ(ZahlenDerStufe(s.stufe).kleinste, s.kleinste);
        EXPECT_EQ(ZahlenDerStufe(s.stufe).groesste, s.groesste);
        EXPECT_EQ(zufall.spannen, (std::vector<std::int32_t>{s.breite, s.breite, s.breite, s.breite,
                                                             s.operatorSpanne, s.operatorSpanne,
                                                             s.operatorSpanne, 5}));
    }
}

// Every value of the level's operator span is drawn once, and the counts per operator must equal
// the table. The span is the sum of the counts, so level 4 asks for 7+13+7+6 = 33, the operator
// span checked above. Level 5 draws exactly as level 4 does.
TEST(ZufallsOperator, ChancesOfEveryLevelOverAllDrawnValues) {
    struct Stufe {
        std::int32_t stufe;
        std::array<int, 4> anzahl; // drawn values out of the span giving + - * :
    };
    const Stufe stufen[] = {
        {1, {7, 13, 0, 0}}, {2, {7, 13, 4, 0}}, {3, {7, 13, 7, 3}},
        {4, {7, 13, 7, 6}}, {5, {7, 13, 7, 6}},
    };
    for (const Stufe& s : stufen) {
        SCOPED_TRACE(testing::Message() << "level " << s.stufe);
        const std::int32_t spanne = s.anzahl[0] + s.anzahl[1] + s.anzahl[2] + s.anzahl[3];
        std::array<int, 4> gezaehlt{};
        for (std::int32_t wurf = 0; wurf < spanne; ++wurf) {
            SkriptZufall zufall({wurf});
            const Operator op = ZufallsOperator(s.stufe, zufall);
            // ASSERT rather than EXPECT, because op.nummer indexes gezaehlt two lines below and a
            // number of 4 or more must stop before that increment.
            ASSERT_EQ(zufall.spannen, std::vector<std::int32_t>{spanne});
            ASSERT_LT(op.nummer, 4);
            EXPECT_EQ(op.zeichen, Rechenzeichen[op.nummer]);
            ++gezaehlt[op.nummer];
        }
        EXPECT_EQ(gezaehlt, s.anzahl);
        // The level's highest operator is the highest its draws give; level 5 poses nothing.
        if (s.stufe <= 4) {
            // hoechster ends as the last operator with a nonzero count, so it is 1 at level 1, 2
            // at level 2 and 3 from level 3 on.
            std::uint8_t hoechster = 0;
            for (std::uint8_t op = 0; op < 4; ++op) {
                hoechster = s.anzahl[op] > 0 ? op : hoechster;
            }
            EXPECT_EQ(HoechsterOperator(s.stufe), hoechster);
        }
    }
}

TEST(ZufallsOperator, MapsTheDrawnValuesAtTheBordersOfEachOperation) {
    // 24 divides although it lies between the multiplying values 20..23 and 25..27.
    const std::pair<std::int32_t, std::uint8_t> grenzen[] = {
        {0, 0},  {6, 0},  {7, 1},  {19, 1}, {20, 2}, {23, 2},
        {24, 3}, {25, 2}, {27, 2}, {28, 3}, {32, 3},
    };
    for (const auto& [wurf, nummer] : grenzen) {
        SCOPED_TRACE(wurf);
        SkriptZufall zufall({wurf});
        EXPECT_EQ(ZufallsOperator(4, zufall).nummer, nummer);
    }
}

// Byte escapes compare the exact UTF-8 sequences, so an ASCII hyphen or any other dash for
// operator 1 fails.
TEST(Rechenzeichen, UsesTheTypographicSignsAndNeverTheHyphen) {
    EXPECT_EQ(Rechenzeichen[0], "+");
    EXPECT_EQ(Rechenzeichen[1], "\xE2\x80\x93");
    EXPECT_EQ(Rechenzeichen[2], "\xE2\x80\xA2");
    EXPECT_EQ(Rechenzeichen[3], ":");
}

// What a level can pose is what its draw gives and the generation keeps: an exercise a level
// refuses is never drawn there.
TEST(Ziehbar, TakesWhatTheLevelDrawsAndNothingElse) {
    struct Fall {
        const char* was;
        Aufgabe aufgabe;
        std::int32_t stufe;
        bool ziehbar;
    };
    using testhilfe::MacheAufgabe;
    // MacheAufgabe takes a, b, c, d, op1, op2, op3 and baumTyp in that order. The refused cases
    // cover numbers outside the level's range, an operator above the level's highest, an uneven
    // division or a division by zero, operator number 4 and shape 5.
    const Fall faelle[] = {
        {"the least and greatest numbers of level 1", MacheAufgabe(-10, 9, -10, 9, 0, 1, 1, 4), 1,
         true},
        {"a number below level 1", MacheAufgabe(-11, 9, 0, 0, 0, 1, 1, 0), 1, false},
        {"a number above level 1", MacheAufgabe(10, 0, 0, 0, 0, 0, 0, 0), 1, false},
        {"the same number at level 2", MacheAufgabe(10, 0, 0, 0, 0, 0, 0, 0), 2, true},
        {"the widest numbers at level 4", MacheAufgabe(-22, 21, 21, -22, 0, 0, 0, 0), 4, true},
        {"beyond level 4", MacheAufgabe(22, 0, 0, 0, 0, 0, 0, 0), 4, false},
        {"multiplication at level 1", MacheAufgabe(2, 3, 4, 5, 2, 0, 0, 0), 1, false},
        {"multiplication at level 2", MacheAufgabe(2, 3, 4, 5, 2, 0, 0, 0), 2, true},
        {"division at level 2", MacheAufgabe(8, 2, 1, 1, 3, 0, 0, 0), 2, false},
        {"division at level 3", MacheAufgabe(8, 2, 1, 1, 3, 0, 0, 0), 3, true},
        {"a division with a remainder", MacheAufgabe(7, 2, 1, 1, 3, 0, 0, 0), 4, false},
        {"a division by zero", MacheAufgabe(7, 0, 1, 1, 3, 0, 0, 0), 4, false},
        {"an operator number beyond division", MacheAufgabe(1, 2, 3, 4, 4, 0, 0, 0), 4, false},
        {"shape 5", MacheAufgabe(1, 2, 3, 4, 0, 0, 0, 5), 4, false},
    };
    // SCOPED_TRACE names the case, so a failing expectation says which exercise and level it was.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        EXPECT_EQ(Ziehbar(fall.aufgabe, fall.stufe), fall.ziehbar);
    }
}

} // namespace
} // namespace minurix

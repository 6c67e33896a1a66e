// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/aufgabe.h"
#include "tests/support/skript_zufall.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace minurix {
namespace {

using testhilfe::SkriptZufall;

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
    EXPECT_EQ(aufgabe.rz2, "\u2013");
    EXPECT_EQ(aufgabe.baumTyp, 4);
}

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
        SkriptZufall zufall({0, s.breite - 1, s.breite / 2, 0, 0, 0, 0, 0});
        Aufgabe aufgabe;
        ZufallsAufgabe(aufgabe, s.stufe, zufall);
        EXPECT_EQ(aufgabe.a, s.kleinste);
        EXPECT_EQ(aufgabe.b, s.groesste);
        EXPECT_EQ(aufgabe.c, 0);
        EXPECT_EQ(zufall.spannen, (std::vector<std::int32_t>{s.breite, s.breite, s.breite, s.breite,
                                                             s.operatorSpanne, s.operatorSpanne,
                                                             s.operatorSpanne, 5}));
    }
}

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
            ASSERT_EQ(zufall.spannen, std::vector<std::int32_t>{spanne});
            ASSERT_LT(op.nummer, 4);
            EXPECT_EQ(op.zeichen, Rechenzeichen[op.nummer]);
            ++gezaehlt[op.nummer];
        }
        EXPECT_EQ(gezaehlt, s.anzahl);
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

TEST(Rechenzeichen, UsesTheTypographicSignsAndNeverTheHyphen) {
    EXPECT_EQ(Rechenzeichen[0], "+");
    EXPECT_EQ(Rechenzeichen[1], "\xE2\x80\x93");
    EXPECT_EQ(Rechenzeichen[2], "\xE2\x80\xA2");
    EXPECT_EQ(Rechenzeichen[3], ":");
}

} // namespace
} // namespace minurix

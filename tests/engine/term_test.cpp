// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/aufgabe.h"
#include "engine/term.h"
#include "tests/support/skript_zufall.h"

#include <gtest/gtest.h>

#include <string>

namespace minurix {
namespace {

using testhilfe::MacheAufgabe;

// Each Beispiel pairs an exercise with its exact expected text, blanks included, and its value.
struct Beispiel {
    Aufgabe aufgabe;
    std::string term;
    std::int32_t wert;
};

// The reference terms, blank for blank: a negative number brings its own blanks, and the inner
// group takes square brackets, the outer group curly braces, only where precedence needs them.
const Beispiel beispiele[] = {
    {MacheAufgabe(-3, 4, 2, -6, 0, 2, 1, 1), " [  (-3)  + 4 ]  \u2022  [ 2 \u2013  (-6)  ] ", 8},
    {MacheAufgabe(5, -2, 7, 3, 1, 1, 2, 0), " { 5 \u2013  (-2)  \u2013 7 }  \u2022 3", 0},
    {MacheAufgabe(6, -3, 2, -4, 1, 2, 0, 2), "6 \u2013  (-3)  \u2022  [ 2 +  (-4)  ] ", 0},
    {MacheAufgabe(-8, 2, -4, 5, 3, 0, 2, 3), " (-8)  :  [ 2 +  (-4)  ]  \u2022 5", 20},
    {MacheAufgabe(9, -7, 3, 2, 2, 1, 3, 4), "9 \u2022  [  (-7)  \u2013 3 ]  : 2", -45},
    // Braces without square brackets inside them: the bracket kind follows the depth.
    {MacheAufgabe(1, 2, 3, 4, 2, 0, 2, 0), " { 1 \u2022 2 + 3 }  \u2022 4", 20},
    // Right of a division the operand is bracketed even when it is a product.
    {MacheAufgabe(8, 4, 2, 1, 3, 2, 2, 2), "8 :  { 4 \u2022 2 \u2022 1 } ", 1},
};

// term starts as "left over" and must end equal to the reference, so BaueTerm replaces the text
// rather than appending to it. It also leaves gueltig true for every valid example.
TEST(BaueTerm, BuildsTheReferenceTermsAndValues) {
    for (const Beispiel& beispiel : beispiele) {
        SCOPED_TRACE(beispiel.term);
        Aufgabe aufgabe = beispiel.aufgabe;
        std::string term = "left over";
        bool gueltig = true;
        EXPECT_EQ(BaueTerm(aufgabe, term, gueltig), beispiel.wert);
        EXPECT_EQ(term, beispiel.term);
        EXPECT_TRUE(gueltig);
    }
}

// With shape 4 and three divisions this is -8 : ((0 : 3) : 5), and the last step divides by zero.
// BaueTerm switches to shape 0 with minus, minus, plus and keeps a..d. gueltig goes from false to
// true, so the fallback's result counts as valid. The value is -8 - 0 - 3 + 5 = -6.
TEST(BaueTerm, FallbackReplacesShapeAndOperatorsButKeepsTheNumbers) {
    Aufgabe aufgabe = MacheAufgabe(-8, 0, 3, 5, 3, 3, 3, 4);
    std::string term;
    bool gueltig = false;
    EXPECT_EQ(BaueTerm(aufgabe, term, gueltig), -8 - 0 - 3 + 5);
    EXPECT_TRUE(gueltig);
    EXPECT_EQ(term, " (-8)  \u2013 0 \u2013 3 + 5");
    EXPECT_EQ(aufgabe.baumTyp, 0);
    EXPECT_EQ(aufgabe.op1, 1);
    EXPECT_EQ(aufgabe.op2, 1);
    EXPECT_EQ(aufgabe.op3, 0);
    EXPECT_EQ(aufgabe.rz1, "\u2013");
    EXPECT_EQ(aufgabe.rz2, "\u2013");
    EXPECT_EQ(aufgabe.rz3, "+");
    EXPECT_EQ(aufgabe.a, -8);
    EXPECT_EQ(aufgabe.d, 5);
}

// Shape 0 with operators 3, 0, 2 is (7 : 2 + 3) • 1. Even though gueltig is cleared, the shape and
// operators are kept and the text shows the original exercise with its outer braces.
TEST(BaueTerm, FailedDivisionCountsAsOneAndTheBuildGoesOn) {
    // 7 : 2 has a remainder and gives 1, then 1 + 3 = 4; the text is built to the end.
    Aufgabe aufgabe = MacheAufgabe(7, 2, 3, 1, 3, 0, 2, 0);
    std::string term;
    bool gueltig = true;
    EXPECT_EQ(BaueTerm(aufgabe, term, gueltig), 4);
    EXPECT_FALSE(gueltig);
    EXPECT_EQ(term, " { 7 : 2 + 3 }  \u2022 1");
}

// The operator codes 0..3 are plus, minus, times and division. An exact division keeps the sign
// rules, for example -9 : -3 = 3. A zero divisor or a remainder returns 1 and clears gueltig. The
// codes 4 and 255 add like 0.
TEST(Rechne, ComputesAndRejectsDivisionsThatDoNotComeOutEven) {
    struct Fall {
        std::int32_t x, y;
        std::uint8_t op;
        std::int32_t wert;
        bool gueltig;
    };
    const Fall faelle[] = {
        {5, 3, 0, 8, true},   {5, 3, 1, 2, true},   {-5, 3, 2, -15, true}, {-8, 2, 3, -4, true},
        {8, -2, 3, -4, true}, {-9, -3, 3, 3, true}, {0, 5, 3, 0, true},    {5, 0, 3, 1, false},
        {7, 2, 3, 1, false},  {-7, 2, 3, 1, false}, {0, 0, 3, 1, false},   {5, 3, 4, 8, true},
        {5, 3, 255, 8, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.x << " op" << int{fall.op} << " " << fall.y);
        bool gueltig = true;
        EXPECT_EQ(Rechne(fall.x, fall.y, fall.op, gueltig), fall.wert);
        EXPECT_EQ(gueltig, fall.gueltig);
    }
}

// Rechne only ever clears gueltig and never sets it, so a caller must start the flag at true
// before a chain of steps.
TEST(Rechne, ValidDivisionNeverSetsTheFlagAgain) {
    bool gueltig = false;
    EXPECT_EQ(Rechne(6, 3, 3, gueltig), 2);
    EXPECT_FALSE(gueltig);
}

// The text of each shape is its groups joined, each bracketed where the precedence rules say,
// blank for blank: for every operator in every place, written in one go as the text is, it is
// the same as built from the numbers' texts by Verknuepfe and Klammere, the tree's way. A shape
// byte outside 0..4 is shape 4.
TEST(TermText, WritesEveryShapeAsItsGroupsJoined) {
    // gruppe returns its own copy of the text, bracketed in the given kind only when the
    // precedence rule asks for it.
    const auto gruppe = [](std::string text, bool klammern, Klammer art) {
        if (klammern) {
            Klammere(text, art);
        }
        return text;
    };
    constexpr Klammer innen = Klammer::Eckig;
    constexpr Klammer aussen = Klammer::Geschweift;
    // Shape 7 is included to check that a byte outside 0..4 falls to the default branch, shape 4.
    // ops runs through all 4^3 operator triples, for example ops = 27 gives op1 1, op2 2 and op3
    // 3.
    for (const std::uint8_t baumTyp : {0, 1, 2, 3, 4, 7}) {
        for (int ops = 0; ops < 64; ++ops) {
            const auto op1 = static_cast<std::uint8_t>(ops / 16);
            const auto op2 = static_cast<std::uint8_t>(ops / 4 % 4);
            const auto op3 = static_cast<std::uint8_t>(ops % 4);
            const Aufgabe aufgabe = MacheAufgabe(-12, 7, -3, 10, op1, op2, op3, baumTyp);
            const std::string a = ZahlText(-12), b = ZahlText(7), c = ZahlText(-3),
                              d = ZahlText(10);
            std::string erwartet;
            switch (baumTyp) {
            // Shape 0 is ((a op1 b) op2 c) op3 d. The deeper group takes square brackets and the
            // outer one braces. Both groups are left operands, so LinksKlammern decides.
            case 0:
                erwartet = Verknuepfe(
                    gruppe(Verknuepfe(gruppe(Verknuepfe(a, b, op1), LinksKlammern(op1, op2), innen),
                                      c, op2),
                           LinksKlammern(op2, op3), aussen),
                    d, op3);
                break;
            // Shape 1 is (a op1 b) op2 (c op3 d). Both groups are one level deep, so both take
            // square brackets. The left one is judged by LinksKlammern and the right one by
            // RechtsKlammern.
            case 1:
                erwartet =
                    Verknuepfe(gruppe(Verknuepfe(a, b, op1), LinksKlammern(op1, op2), innen),
                               gruppe(Verknuepfe(c, d, op3), RechtsKlammern(op2, op3), innen), op2);
                break;
            // Shape 2 is a op1 (b op2 (c op3 d)), and both groups are right operands.
            case 2:
                erwartet = Verknuepfe(
                    a,
                    gruppe(
                        Verknuepfe(
                            b, gruppe(Verknuepfe(c, d, op3), RechtsKlammern(op2, op3), innen), op2),
                        RechtsKlammern(op1, op2), aussen),
                    op1);
                break;
            // Shape 3 is (a op1 (b op2 c)) op3 d. The outer group is judged against op3 by its own
            // top operator op1.
            case 3:
                erwartet = Verknuepfe(
                    gruppe(
                        Verknuepfe(
                            a, gruppe(Verknuepfe(b, c, op2), RechtsKlammern(op1, op2), innen), op1),
                        LinksKlammern(op1, op3), aussen),
                    d, op3);
                break;
            // Shape 4 and any out-of-range byte is a op1 ((b op2 c) op3 d).
            default:
                erwartet = Verknuepfe(
                    a,
                    gruppe(Verknuepfe(gruppe(Verknuepfe(b, c, op2), LinksKlammern(op2, op3), innen),
                                      d, op3),
                           RechtsKlammern(op1, op3), aussen),
                    op1);
                break;
            }
            SCOPED_TRACE(testing::Message() << "shape " << int{baumTyp} << ", operators "
                                            << int{op1} << int{op2} << int{op3});
            EXPECT_EQ(TermText(aufgabe), erwartet);
        }
    }
}

// A negative number gets round brackets with a blank outside each, and zero counts as
// non-negative. INT32_MIN comes out in full even though its negation does not fit in 32 bits.
TEST(ZahlText, WritesNegativeNumbersInRoundBracketsWithBlanks) {
    EXPECT_EQ(ZahlText(0), "0");
    EXPECT_EQ(ZahlText(21), "21");
    EXPECT_EQ(ZahlText(-5), " (-5) ");
    EXPECT_EQ(ZahlText(-22), " (-22) ");
    EXPECT_EQ(ZahlText(INT32_MIN), " (-2147483648) ");
}

// Each side adds a three-character piece of blank, bracket and blank, so "x" grows by six
// characters.
TEST(Klammere, WrapsInThreeCharacterPieces) {
    const std::pair<Klammer, std::string> arten[] = {
        {Klammer::Rund, " ( x ) "},
        {Klammer::Eckig, " [ x ] "},
        {Klammer::Geschweift, " { x } "},
    };
    for (const auto& [art, erwartet] : arten) {
        std::string text = "x";
        Klammere(text, art);
        EXPECT_EQ(text, erwartet);
    }
}

// The left operand is bracketed only when it adds or subtracts under times or division. The right
// operand is bracketed under minus or times when it adds or subtracts, and always under division.
// RechtsKlammern takes the outer operator first, the reverse of LinksKlammern.
TEST(Klammerregeln, FollowPrecedenceOnBothSides) {
    // Rows: inner operator; columns: outer operator 0..3.
    const bool links[4][4] = {
        {false, false, true, true},
        {false, false, true, true},
        {false, false, false, false},
        {false, false, false, false},
    };
    const bool rechts[4][4] = {
        {false, true, true, true},
        {false, true, true, true},
        {false, false, false, true},
        {false, false, false, true},
    };
    for (std::uint8_t innen = 0; innen < 4; ++innen) {
        for (std::uint8_t aussen = 0; aussen < 4; ++aussen) {
            SCOPED_TRACE(testing::Message() << "inner " << int{innen} << ", outer " << int{aussen});
            EXPECT_EQ(LinksKlammern(innen, aussen), links[innen][aussen]);
            EXPECT_EQ(RechtsKlammern(aussen, innen), rechts[innen][aussen]);
        }
    }
}

} // namespace
} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/aufgabe.h"
#include "scoring/spielstand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace minurix {

// gtest finds this through the namespace, so failed comparisons print all three fields; versuch is
// widened to int so it shows as a number, not a character.
void PrintTo(const Spielstand& s, std::ostream* os) {
    *os << "{punkte " << s.punkte << ", stufe " << s.stufe << ", versuch " << int{s.versuch} << "}";
}

namespace {

// Sets only the three operator codes. Every gain in the table below fits an operator factor of one
// plus their sum, so (0, 2, 1) gives 4 and (3, 3, 3) gives 10.
Aufgabe MitOperatoren(std::uint8_t op1, std::uint8_t op2, std::uint8_t op3) {
    Aufgabe aufgabe;
    aufgabe.op1 = op1;
    aufgabe.op2 = op2;
    aufgabe.op3 = op3;
    return aufgabe;
}

// One check of an exercise, from the score before it to the score after it.
struct Pruefung {
    Spielstand vorher;
    Aufgabe aufgabe;
    // The typed text; wert is the right result it is judged against.
    std::string antwort;
    std::int32_t wert;
    // A wrong answer keeps 4/5, 3/5 or 2/5 of the points on attempts 1, 2 and 3, rounded to the
    // nearest whole number, e.g. 8 times 0.6 is 4.8 and gives 5. Only the third wrong answer ends
    // the exercise, and it leaves versuch at 3.
    Urteil urteil;
    // Expected after the call, which changes the score in place.
    Spielstand nachher;
    const char* name;
};

// Before and after are {punkte, stufe, versuch}.
// clang-format off
const Pruefung pruefungen[] = {
    {{0, 1, 1}, MitOperatoren(0, 2, 1), "8",        8, Urteil::Richtig,       {4, 1, 1}, "gain is size times operators times level"},
    {{20, 2, 1}, MitOperatoren(2, 2, 2), "-45",    -45, Urteil::Richtig,       {20, 2, 1}, "value -79..-40 earns nothing"},
    {{0, 1, 1}, MitOperatoren(0, 0, 0), "-80",    -80, Urteil::Richtig,       {1, 1, 1}, "value -119..-80 earns like -39..39"},
    {{0, 1, 1}, MitOperatoren(0, 0, 0), "-120",  -120, Urteil::Richtig,       {2, 1, 1}, "value -120 has size factor 2"},
    {{70, 3, 1}, MitOperatoren(3, 3, 3), "-159",  -159, Urteil::Richtig,       {130, 4, 1}, "value -159 has size factor 2"},
    {{0, 1, 1}, MitOperatoren(0, 0, 0), "40",      40, Urteil::Richtig,       {2, 1, 1}, "value 40 has size factor 2"},
    {{0, 1, 1}, MitOperatoren(0, 0, 0), "119",    119, Urteil::Richtig,       {3, 1, 1}, "value 119 has size factor 3"},
    {{100, 4, 1}, MitOperatoren(3, 3, 3), "0",        0, Urteil::Richtig,       {140, 4, 1}, "zero with three divisions at level 4"},
    {{11, 1, 1}, MitOperatoren(0, 0, 0), "5",        5, Urteil::Richtig,       {12, 2, 1}, "reaching 12 raises the level to 2"},
    {{24, 2, 1}, MitOperatoren(0, 0, 0), "5",        5, Urteil::Richtig,       {26, 3, 1}, "reaching 25 raises the level to 3"},
    {{5, 1, 3}, MitOperatoren(0, 0, 0), "1",        1, Urteil::Richtig,       {6, 1, 3}, "correct on the third attempt earns the full gain"},
    {{10, 1, 1}, MitOperatoren(0, 0, 0), "3",        4, Urteil::FalschNochmal, {8, 1, 2}, "first wrong keeps 4/5"},
    {{8, 1, 2}, MitOperatoren(0, 0, 0), "3",        4, Urteil::FalschNochmal, {5, 1, 3}, "second wrong keeps 3/5, rounded"},
    {{5, 1, 3}, MitOperatoren(0, 0, 0), "3",        4, Urteil::FalschVorbei,  {2, 1, 3}, "third wrong keeps 2/5 and ends the exercise"},
    {{1, 1, 1}, MitOperatoren(0, 0, 0), "3",        4, Urteil::FalschNochmal, {1, 1, 2}, "one point survives 0.8"},
    {{1, 1, 2}, MitOperatoren(0, 0, 0), "3",        4, Urteil::FalschNochmal, {1, 1, 3}, "one point survives 0.6"},
    {{1, 1, 3}, MitOperatoren(0, 0, 0), "3",        4, Urteil::FalschVorbei,  {0, 1, 3}, "one point falls to 0 at 0.4"},
    {{12, 2, 1}, MitOperatoren(0, 0, 0), "3",        4, Urteil::FalschNochmal, {10, 1, 2}, "a wrong answer can lower the level"},
    {{0, 1, 1}, MitOperatoren(1, 0, 0), "abc",      0, Urteil::Richtig,       {2, 1, 1}, "letters count as 0"},
    {{0, 1, 1}, MitOperatoren(0, 0, 0), "",         0, Urteil::Richtig,       {1, 1, 1}, "an empty answer counts as 0"},
    {{3, 1, 1}, MitOperatoren(0, 0, 0), "?",        7, Urteil::FalschNochmal, {2, 1, 2}, "the start text ? counts as 0"},
    {{0, 1, 1}, MitOperatoren(0, 0, 0), "7 ",       7, Urteil::FalschNochmal, {0, 1, 2}, "a trailing blank does not convert"},
};
// clang-format on

TEST(PruefeAntwort, JudgesAndScoresEveryCase) {
    for (const Pruefung& p : pruefungen) {
        SCOPED_TRACE(p.name);
        // A fresh copy for each case, since the check writes into the score it is given.
        Spielstand stand = p.vorher;
        // One call both judges the answer and rewrites the score.
        EXPECT_EQ(PruefeAntwort(stand, p.aufgabe, p.antwort, p.wert), p.urteil);
        EXPECT_EQ(stand, p.nachher);
    }
}

TEST(PruefeAntwort, ReachingFiveHundredWinsEvenFromLevel3) {
    // Size factor 21 (value 800), operators 7, level 3: 441 points on top of 70.
    Spielstand stand{70, 3, 1};
    // ASSERT stops the test here, so the score is not checked after a wrong verdict.
    ASSERT_EQ(PruefeAntwort(stand, MitOperatoren(2, 2, 2), "800", 800), Urteil::Richtig);
    // 511 is past 500, so the level jumps from 3 straight to 5.
    EXPECT_EQ(stand, (Spielstand{511, 5, 1}));
    EXPECT_TRUE(SpielGewonnen(stand));
}

// Pairs on both sides of each boundary: 12, 25, 75 and 500 points start levels 2 to 5.
TEST(BerechneStufe, FollowsThePointsBothWays) {
    const std::pair<std::int32_t, std::int32_t> grenzen[] = {
        {0, 1},  {11, 1}, {12, 2},  {24, 2},  {25, 3},
        {74, 3}, {75, 4}, {499, 4}, {500, 5}, {100000, 5},
    };
    Spielstand stand;
    // One score is reused, so each level must come from the points alone.
    for (const auto& [punkte, stufe] : grenzen) {
        SCOPED_TRACE(punkte);
        stand.punkte = punkte;
        BerechneStufe(stand);
        EXPECT_EQ(stand.stufe, stufe);
        // Winning is exactly level 5.
        EXPECT_EQ(SpielGewonnen(stand), stufe == 5);
    }
}

TEST(Spielstand, GameStartAndExerciseStartResetTheirOwnFields) {
    Spielstand stand{300, 4, 3};
    // Resets only versuch to 1; points and level stay.
    AufgabenStart(stand);
    EXPECT_EQ(stand, (Spielstand{300, 4, 1}));
    stand.versuch = 2;
    // Resets points and level but leaves versuch, here 2, as it was.
    SpielStart(stand);
    EXPECT_EQ(stand, (Spielstand{0, 1, 2}));
}

// A game started at a level has the least points of it, so the first wrong answer above level
// 1 takes the level down, as any game's would at those points.
TEST(Spielstand, AGameStartsWithTheLeastPointsOfItsStartLevel) {
    // Points 0, 12, 25 and 75 are the lowest of levels 1 to 4; versuch 2 survives the start.
    const Spielstand erwartet[] = {{0, 1, 2}, {12, 2, 2}, {25, 3, 2}, {75, 4, 2}};
    for (std::int32_t stufe = 1; stufe <= 4; ++stufe) {
        SCOPED_TRACE(stufe);
        Spielstand stand{300, 4, 2};
        // Starting at a level overwrites the 300 points with that level's minimum.
        SpielStart(stand, stufe);
        EXPECT_EQ(stand, erwartet[stufe - 1]);
        EXPECT_EQ(UntergrenzeDerStufe(stufe), stand.punkte);
    }
}

} // namespace
} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lernplattform/fortsetzung.h"

#include "tests/support/bekannte_aufgaben.h"
#include "tests/support/skript_zufall.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <tuple>

namespace minurix {
namespace {

using testhilfe::MacheAufgabe;
using testhilfe::WertVon;

// The written exercises' rz fields are not compared; instead rz1 and rz3 of each read exercise
// must match the sign of its operator, so reading has to rebuild them from op1 and op3.
void ErwarteGleich(const Fortsetzung& gelesen, const Fortsetzung& geschrieben) {
    EXPECT_EQ(gelesen.sitzung, geschrieben.sitzung);
    EXPECT_EQ(gelesen.plan.gestellt, geschrieben.plan.gestellt);
    EXPECT_EQ(gelesen.plan.letzteGeuebt, geschrieben.plan.letzteGeuebt);
    EXPECT_EQ(gelesen.plan.arten, geschrieben.plan.arten);
    // ASSERT on equal sizes keeps the loop's indexing within both vectors.
    ASSERT_EQ(gelesen.plan.wiederholungen.size(), geschrieben.plan.wiederholungen.size());
    for (std::size_t i = 0; i < gelesen.plan.wiederholungen.size(); ++i) {
        const Planstand::Wartend& a = gelesen.plan.wiederholungen[i];
        const Planstand::Wartend& b = geschrieben.plan.wiederholungen[i];
        EXPECT_EQ(std::tie(a.aufgabe.a, a.aufgabe.b, a.aufgabe.c, a.aufgabe.d, a.aufgabe.op1,
                           a.aufgabe.op2, a.aufgabe.op3, a.aufgabe.baumTyp, a.wert, a.ab),
                  std::tie(b.aufgabe.a, b.aufgabe.b, b.aufgabe.c, b.aufgabe.d, b.aufgabe.op1,
                           b.aufgabe.op2, b.aufgabe.op3, b.aufgabe.baumTyp, b.wert, b.ab));
        EXPECT_EQ(a.aufgabe.rz1, ZeichenVon(a.aufgabe.op1));
        EXPECT_EQ(a.aufgabe.rz3, ZeichenVon(a.aufgabe.op3));
    }
}

// Pairs an exercise with its own computed value; MitWartender shows that a value off by even 1
// makes the text unreadable.
Planstand::Wartend Wartend(const Aufgabe& aufgabe, int ab) {
    return {aufgabe, WertVon(aufgabe), ab};
}

// A plan in the middle of a game: one kind due and practised, one secure again, one resting,
// one never due, and two lost exercises waiting.
Fortsetzung Mittendrin() {
    Fortsetzung f;
    f.sitzung = 3;
    f.plan.gestellt = 41;
    f.plan.letzteGeuebt = true;
    f.plan.arten[0] = {37, 39, 40, {false}, 1, 0, true};
    f.plan.arten[1] = {std::nullopt, 12, 30, {true, false, true}, 0, 0, true};
    f.plan.arten[2] = {20, 22, 38, {false, false, false}, 0, 43, true};
    f.plan.wiederholungen = {Wartend(MacheAufgabe(-7, 3, 4, -2, 1, 2, 0, 4), 42),
                             Wartend(MacheAufgabe(5, -2, 7, 3, 1, 1, 0, 0), 43)};
    return f;
}

// The widest state the text can carry: every number with the most digits its rule allows, the
// most results, the most waiting exercises, each with the longest value.
Fortsetzung Groesste() {
    Fortsetzung f;
    f.sitzung = 1'000'000'000;
    Planstand& plan = f.plan;
    plan.gestellt = 1'000'000'000;
    plan.letzteGeuebt = true;
    for (Planstand::Art& art : plan.arten) {
        art = {plan.gestellt - 1,
               plan.gestellt + 1,
               plan.gestellt - 1,
               {true, false, true},
               2,
               plan.gestellt + 4,
               true};
    }
    // Five more waiting exercises than the text keeps, so writing has to drop some; the test below
    // expects the first ones to survive.
    for (std::size_t i = 0; i < wartendeInDerFortsetzung + 5; ++i) {
        plan.wiederholungen.push_back(
            Wartend(MacheAufgabe(-22, -22, -22, -22, 2, 2, 2, 0), plan.gestellt + 3));
    }
    return f;
}

TEST(Fortsetzung, APlanComesBackAsItWasWritten) {
    // Both the empty default plan and the mid-game plan must survive writing and reading back
    // unchanged.
    for (const Fortsetzung& f : {Fortsetzung{}, Mittendrin()}) {
        SCOPED_TRACE(FortsetzungAlsText(f));
        const std::optional<Fortsetzung> gelesen = FortsetzungAus(FortsetzungAlsText(f));
        ASSERT_TRUE(gelesen);
        ErwarteGleich(*gelesen, f);
    }
}

// The platform keeps 4096 characters: the widest plan must fit, and keeps the lost exercises
// that come back first.
TEST(Fortsetzung, TheWidestPlanFitsTheSuspendDataAndKeepsTheFirstWaitingExercises) {
    const Fortsetzung groesste = Groesste();
    const std::string text = FortsetzungAlsText(groesste);
    // The length goes to the test report and the console so its distance from laengsteFortsetzung
    // can be seen.
    RecordProperty("laengste_fortsetzung", static_cast<int>(text.size()));
    std::cout << "The widest plan's text: " << text.size() << " characters\n";
    EXPECT_LE(text.size(), laengsteFortsetzung);
    for (const char zeichen : text) {
        // Only printable ASCII is allowed; where char is signed a byte of 0x80 or more is negative
        // and fails the first test as well.
        EXPECT_TRUE(zeichen >= 0x20 && zeichen < 0x7F) << static_cast<int>(zeichen);
    }
    const std::optional<Fortsetzung> gelesen = FortsetzungAus(text);
    ASSERT_TRUE(gelesen);
    Fortsetzung erwartet = groesste;
    // What should come back is the plan cut to its first wartendeInDerFortsetzung waiting
    // exercises.
    erwartet.plan.wiederholungen.resize(wartendeInDerFortsetzung);
    ErwarteGleich(*gelesen, erwartet);
}

// The text of the plan in the middle of a game with a waiting exercise whose value is off by
// daneben.
std::string MitWartender(const Aufgabe& aufgabe, std::int32_t daneben) {
    Fortsetzung f = Mittendrin();
    // Replaces the first waiting exercise and sets its stored value off from the computed one by
    // daneben; daneben 0 tests an exercise that is itself unacceptable.
    f.plan.wiederholungen[0] = {aufgabe, WertVon(aufgabe) + daneben, 42};
    return FortsetzungAlsText(f);
}

// A damaged text, one of another version or of another program gives no plan, never a fault.
TEST(Fortsetzung, ADamagedOrForeignTextGivesNoPlan) {
    const std::string gut = FortsetzungAlsText(Mittendrin());
    // Replaces the first occurrence only. If alt is missing, the EXPECT_NE fails and the good text
    // is returned, which reads back and so fails the check below as well.
    const auto ersetze = [&](std::string_view alt, std::string_view neu) {
        std::string text = gut;
        const std::size_t ort = text.find(alt);
        EXPECT_NE(ort, std::string::npos) << alt;
        return ort == std::string::npos ? text : text.replace(ort, alt.size(), neu);
    };
    // Reading is strict: exact version tag, single blanks, no sign or leading zero, 32-bit
    // numbers, session at least 1, values and shapes the game can produce, a cap on waiting
    // exercises and on length, and valid UTF-8.
    const struct {
        const char* name;
        std::string text;
    } faelle[] = {
        {"empty", ""},
        {"another program's", R"({"lesson":3,"bookmark":"page7"})"},
        {"another version", ersetze("MX1", "MX2")},
        {"cut short", gut.substr(0, gut.size() - 3)},
        {"a word more", gut + " 0"},
        {"a blank at the end", gut + " "},
        {"two blanks", ersetze(" ", "  ")},
        {"a plus sign", ersetze(" 41 ", " +41 ")},
        {"a leading zero", ersetze(" 41 ", " 041 ")},
        {"a letter in a number", ersetze(" 41 ", " 4x ")},
        {"a number beyond 32 bits", ersetze(" 41 ", " 99999999999 ")},
        {"lesson 0", ersetze("MX1 3 ", "MX1 0 ")},
        {"a value that is not the exercise's",
         MitWartender(MacheAufgabe(-7, 3, 4, -2, 1, 2, 0, 4), 1)},
        {"a division with a remainder", MitWartender(MacheAufgabe(7, 2, 1, 1, 3, 0, 0, 0), 0)},
        {"an operator the game has not", ersetze(" 1 2 0 4 ", " 1 2 5 4 ")},
        {"a shape the game has not", ersetze(" 1 2 0 4 ", " 1 2 0 5 ")},
        {"a number the game never draws", ersetze("-7 3 4 -2", "-70 3 4 -2")},
        {"more waiting exercises than the text keeps", ersetze(" 2 -7 ", " 9 -7 ")},
        {"a kind due since an exercise not yet posed",
         ersetze("MX1 3 41 1 1 37 ", "MX1 3 41 1 1 41 ")},
        {"a due kind never due", ersetze(" 1 0 1 0 0 12 ", " 1 0 0 0 0 12 ")},
        {"too long", gut + std::string(laengsteFortsetzung, ' ')},
        {"not UTF-8", ersetze("MX1", "MX\xff")},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The text is printed on failure so the case that wrongly read back can be seen.
        EXPECT_FALSE(FortsetzungAus(fall.text)) << fall.text;
    }
}

} // namespace
} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/aufgabe.h"
#include "engine/generierung.h"
#include "lernhilfe/uebungsart.h"
#include "tests/support/saat.h"
#include "tests/support/saat_zufall.h"
#include "tests/support/skript_zufall.h"
#include "tests/support/uebungsprobe.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>

namespace minurix {
namespace {

using testhilfe::MacheAufgabe;

constexpr std::array<Uebungsart, anzahlUebungsarten> alleArten{
    Uebungsart::Vorzeichenregel,
    Uebungsart::MinusNegativeZahl,
    Uebungsart::PlusNegativeZahl,
    Uebungsart::Rechenreihenfolge,
};

// ((-7) • 3 – 4) + 2 = -23: worked left to right already, and Punkt vor Strich reads it the same.
const Aufgabe linksLastig = MacheAufgabe(-7, 3, 4, 2, 2, 1, 0, 0);
// [(-3) + 4] • [2 – (-6)] = 8
const Aufgabe zweiKlammern = MacheAufgabe(-3, 4, 2, -6, 0, 2, 1, 1);

struct Fall {
    const char* name;
    Aufgabe aufgabe;
    Uebungsart art;
    bool uebt;
};

// A slip counts only where it changes the value and its working still divides evenly.
const Fall faelle[] = {
    {"a negative factor", linksLastig, Uebungsart::Vorzeichenregel, true},
    // (-8) : [2 + (-4)] • 5: minus by minus.
    {"a quotient of two negatives", MacheAufgabe(-8, 2, -4, 5, 3, 0, 2, 3),
     Uebungsart::Vorzeichenregel, true},
    {"only positive factors", MacheAufgabe(2, 3, 4, 1, 2, 1, 1, 0), Uebungsart::Vorzeichenregel,
     false},
    // ((-2) • 3) • 0 + 1: the turned sign is multiplied away.
    {"a sign slip times 0", MacheAufgabe(-2, 3, 0, 1, 2, 2, 0, 0), Uebungsart::Vorzeichenregel,
     false},
    // [(-2) • 3 + 11] : 5 = 1, slipped 17 : 5.
    {"a sign slip that leaves a remainder", MacheAufgabe(-2, 3, 11, 5, 2, 0, 3, 0),
     Uebungsart::Vorzeichenregel, false},

    {"subtracting a negative number", zweiKlammern, Uebungsart::MinusNegativeZahl, true},
    // 6 – [2 – 5] + 1: what is subtracted is negative once the brackets are worked out.
    {"subtracting a negative result", MacheAufgabe(6, 2, 5, 1, 1, 1, 0, 3),
     Uebungsart::MinusNegativeZahl, true},
    {"subtracting a positive number", linksLastig, Uebungsart::MinusNegativeZahl, false},
    // [5 – (-2)] • 0 + 1
    {"a minus slip times 0", MacheAufgabe(5, -2, 0, 1, 1, 2, 0, 0), Uebungsart::MinusNegativeZahl,
     false},
    // [5 – (-1)] : 3 + 0 = 2, slipped 4 : 3.
    {"a minus slip that leaves a remainder", MacheAufgabe(5, -1, 3, 0, 1, 3, 0, 0),
     Uebungsart::MinusNegativeZahl, false},

    // [4 + (-2)] • 3 + 5
    {"adding a negative number", MacheAufgabe(4, -2, 3, 5, 0, 2, 0, 0),
     Uebungsart::PlusNegativeZahl, true},
    // 3 + (-4) • 2 – 1: the product is added.
    {"adding a negative product", MacheAufgabe(3, -4, 2, 1, 0, 2, 1, 3),
     Uebungsart::PlusNegativeZahl, true},
    {"a negative number only left of the plus", zweiKlammern, Uebungsart::PlusNegativeZahl, false},
    // 0 : {[4 + (-2)] • 1}: 0 divided by anything stays 0.
    {"a plus slip in a divisor of 0", MacheAufgabe(0, 4, -2, 1, 3, 0, 2, 4),
     Uebungsart::PlusNegativeZahl, false},
    // [4 + (-1)] : 3 • 2 = 2, slipped 5 : 3.
    {"a plus slip that leaves a remainder", MacheAufgabe(4, -1, 3, 2, 0, 3, 2, 0),
     Uebungsart::PlusNegativeZahl, false},
    // 7 : 2 + 1 + (-1): no value to practise with at all.
    {"an exercise that does not come out even", MacheAufgabe(7, 2, 1, -1, 3, 0, 0, 0),
     Uebungsart::PlusNegativeZahl, false},

    // 4 + (-2) • 3 – 5 = -7, from left to right 1.
    {"Punkt vor Strich without brackets", MacheAufgabe(4, -2, 3, 5, 0, 2, 1, 3),
     Uebungsart::Rechenreihenfolge, true},
    // From left to right it comes to 8 as well, without the brackets to 11.
    {"only the dropped brackets change it", zweiKlammern, Uebungsart::Rechenreihenfolge, true},
    {"left to right is the right order", linksLastig, Uebungsart::Rechenreihenfolge, false},
    // 7 – [3 – 0] + 2: the brackets stand, but change nothing.
    {"brackets that change nothing", MacheAufgabe(7, 3, 0, 2, 1, 1, 0, 3),
     Uebungsart::Rechenreihenfolge, false},
    // 7 : (3 + 4) + 0 = 1; both wrong orders divide 7 by 3.
    {"wrong orders that leave a remainder", MacheAufgabe(7, 3, 4, 0, 3, 0, 0, 3),
     Uebungsart::Rechenreihenfolge, false},
};

TEST(Uebt, CountsAMistakeOfTheKindOnlyWhereItChangesTheValue) {
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(Uebt(fall.aufgabe, fall.art), fall.uebt);
        // The cases themselves are right by hand.
        EXPECT_EQ(testhilfe::UebtVonHand(fall.aufgabe, fall.art), fall.uebt);
    }
}

// On many real exercises of every level: Uebt agrees with the slips worked by hand, and a level
// can pose a kind exactly when some of its exercises practise it.
TEST(Uebt, AgreesWithTheMistakesWorkedByHandAtEveryLevel) {
    const std::uint32_t saat = testhilfe::Saat();
    SCOPED_TRACE(testing::Message() << "MINURIX_SEED=" << saat);
    testhilfe::SaatZufall zufall(saat);
    for (std::int32_t stufe = 1; stufe <= 4; ++stufe) {
        SCOPED_TRACE(testing::Message() << "level " << stufe);
        std::array<bool, anzahlUebungsarten> geuebt{};
        Aufgabe aufgabe;
        std::int32_t letztes = 2;
        for (int i = 0; i < 2000; ++i) {
            (void)NeueAufgabe(aufgabe, letztes, stufe, zufall, {});
            for (const Uebungsart art : alleArten) {
                const bool vonHand = testhilfe::UebtVonHand(aufgabe, art);
                ASSERT_EQ(Uebt(aufgabe, art), vonHand)
                    << "kind " << Optionswort(art) << ", exercise " << aufgabe.a << ' '
                    << aufgabe.rz1 << ' ' << aufgabe.b << ' ' << aufgabe.rz2 << ' ' << aufgabe.c
                    << ' ' << aufgabe.rz3 << ' ' << aufgabe.d << " in shape "
                    << int{aufgabe.baumTyp};
                geuebt[static_cast<std::size_t>(art)] |= vonHand;
            }
        }
        for (const Uebungsart art : alleArten) {
            SCOPED_TRACE(Optionswort(art));
            EXPECT_EQ(KannUeben(stufe, art), geuebt[static_cast<std::size_t>(art)]);
        }
    }
}

// The wrong sign of the whole is no mistake an exercise can be chosen for.
TEST(UebungsartVon, GroupsTheHintsByWhatTheyPractise) {
    struct Zuordnung {
        Fehler fehler;
        std::optional<Uebungsart> art;
    };
    const Zuordnung zuordnungen[] = {
        {Fehler::MinusMalMinus, Uebungsart::Vorzeichenregel},
        {Fehler::MinusMalPlus, Uebungsart::Vorzeichenregel},
        {Fehler::PlusMalMinus, Uebungsart::Vorzeichenregel},
        {Fehler::MinusDurchMinus, Uebungsart::Vorzeichenregel},
        {Fehler::MinusDurchPlus, Uebungsart::Vorzeichenregel},
        {Fehler::PlusDurchMinus, Uebungsart::Vorzeichenregel},
        {Fehler::MinusNegativeZahl, Uebungsart::MinusNegativeZahl},
        {Fehler::PlusNegativeZahl, Uebungsart::PlusNegativeZahl},
        {Fehler::VonLinksNachRechts, Uebungsart::Rechenreihenfolge},
        {Fehler::KlammernWeggelassen, Uebungsart::Rechenreihenfolge},
        {Fehler::Vorzeichen, std::nullopt},
    };
    for (const Zuordnung& z : zuordnungen) {
        SCOPED_TRACE(TippSatz(z.fehler));
        EXPECT_EQ(UebungsartVon(z.fehler), z.art);
    }
}

TEST(UebungsartAusWort, ReadsBackEveryOptionWordAndNothingElse) {
    for (const Uebungsart art : alleArten) {
        SCOPED_TRACE(Optionswort(art));
        EXPECT_EQ(UebungsartAusWort(Optionswort(art)), art);
    }
    // Words are matched whole and exactly, as an option's argument is typed.
    for (const std::string_view wort :
         {"", "Vorzeichenregel", "minus", "minus-negativ ", "plus_negativ", "reihenfolgen"}) {
        SCOPED_TRACE(wort);
        EXPECT_EQ(UebungsartAusWort(wort), std::nullopt);
    }
}

} // namespace
} // namespace minurix

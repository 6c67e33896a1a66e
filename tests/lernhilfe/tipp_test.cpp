// SPDX-License-Identifier: GPL-3.0-or-later
#include "lernhilfe/tipp.h"
#include "tests/support/skript_zufall.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace minurix {
namespace {

using testhilfe::MacheAufgabe;

// ((-7) * 3 - 4) + 2 = -23
const Aufgabe linksLastig = MacheAufgabe(-7, 3, 4, 2, 2, 1, 0, 0);
// [(-3) + 4] * [2 - (-6)] = 8
const Aufgabe zweiKlammern = MacheAufgabe(-3, 4, 2, -6, 0, 2, 1, 1);
// (-8) : [2 + (-4)] * 5 = 20
const Aufgabe geteilt = MacheAufgabe(-8, 2, -4, 5, 3, 0, 2, 3);
// {5 - (-2) - 7} * 3 = 0
const Aufgabe null = MacheAufgabe(5, -2, 7, 3, 1, 1, 2, 0);

struct Fall {
    const char* name;
    Aufgabe aufgabe;
    std::int32_t antwort;
    std::optional<Tipp> tipp;
};

const Fall faelle[] = {
    {"one negative factor taken as plus", linksLastig, 19,
     Tipp{Fehler::MinusMalPlus, Knoten::LinksUnten}},
    {"minus by minus taken as minus", geteilt, -20,
     Tipp{Fehler::MinusDurchMinus, Knoten::LinksOben}},
    {"x - (-y) worked as x - y", zweiKlammern, -4,
     Tipp{Fehler::MinusNegativeZahl, Knoten::RechtsUnten}},
    {"x - (-y) in a term worth 0", null, -12, Tipp{Fehler::MinusNegativeZahl, Knoten::LinksUnten}},
    {"x + (-y) worked as x + y", MacheAufgabe(4, -2, 3, 5, 0, 2, 0, 0), 23,
     Tipp{Fehler::PlusNegativeZahl, Knoten::LinksUnten}},
    // 4 + (-2) * 3 - 5 worked as (4 + (-2)) * 3 - 5: the product was to come first.
    {"worked from left to right", MacheAufgabe(4, -2, 3, 5, 0, 2, 1, 3), 1,
     Tipp{Fehler::VonLinksNachRechts, Knoten::Mitte}},
    // (-3) + 4 * 2 - (-6): the product kept first, the brackets lost.
    {"brackets dropped, Punkt vor Strich kept", zweiKlammern, 11,
     Tipp{Fehler::KlammernWeggelassen, Knoten::LinksUnten}},
    {"the sign of the whole", linksLastig, 23, Tipp{Fehler::Vorzeichen, Knoten::Wurzel}},
    {"the sign of the whole, after brackets", zweiKlammern, -8,
     Tipp{Fehler::Vorzeichen, Knoten::Wurzel}},

    // Where two mistakes give the answer, the first in the order of the rules wins.
    {"a sign rule before the sign of the whole", MacheAufgabe(2, 3, 1, -2, 0, 1, 2, 0), 8,
     Tipp{Fehler::PlusMalMinus, Knoten::Wurzel}},
    {"the lowest of two slips of one rule", MacheAufgabe(-2, 3, 1, 5, 2, 2, 0, 0), 11,
     Tipp{Fehler::MinusMalPlus, Knoten::LinksUnten}},
    // 9 - {4 - 2 + 1}: without its braces it reads from left to right as well.
    {"left to right before brackets dropped", MacheAufgabe(9, 4, 2, 1, 1, 1, 0, 4), 4,
     Tipp{Fehler::VonLinksNachRechts, Knoten::Mitte}},

    {"matches no mistake", linksLastig, -22, std::nullopt},
    {"the right value", linksLastig, -23, std::nullopt},
    // 2 + (-4) worked as 2 + 4 leaves (-8) : 6, which does not come out even; the engine's
    // stand-in 1 for such a division must not count as the mistaken value.
    {"a slipped division that does not come out even", geteilt, 5, std::nullopt},
    // The value 0 has no sign to get wrong: its negation is the right answer.
    {"the value 0 and its negation", null, 0, std::nullopt},
};

TEST(FindeTipp, NamesTheFirstMistakeThatGivesTheAnswer) {
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(FindeTipp(fall.aufgabe, fall.antwort), fall.tipp);
    }
}

// A hint names the rule and never gives a value away.
TEST(TippSatz, IsAHintWithoutDigits) {
    for (int f = 0; f <= static_cast<int>(Fehler::Vorzeichen); ++f) {
        const std::string_view satz = TippSatz(static_cast<Fehler>(f));
        SCOPED_TRACE(satz);
        EXPECT_TRUE(satz.starts_with("Tipp: "));
        EXPECT_TRUE(satz.ends_with("."));
        EXPECT_EQ(satz.find_first_of("0123456789"), std::string_view::npos);
    }
}

} // namespace
} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "uebung/uebungsplan.h"

#include "tests/support/skript_zufall.h"
#include "tests/support/vorhaben_kuerzel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace minurix {
namespace {

using testhilfe::MacheAufgabe;

// A game as the plan meets it, one token an exercise: what the plan must make of the exercise,
// a colon, and how the pupil fares with it.
//   the plan:  - ordinary, W posed again; a practice exercise of the kind
//              V (sign rule), M (minus a negative number), P (plus a negative number),
//              R (order of operations)
//   the pupil: r right at once, x wrong at first without a typical mistake and then right,
//              V/M/P/R wrong at first by that kind's mistake and then right,
//              L lost by three wrong answers without a typical mistake, LM lost by three
//              minus-negative mistakes, = right at once, with the value of the first exercise
// Every exercise has a value of its own, but for "=".
struct Partie {
    const char* name;
    const char* zuege;
    std::int32_t stufe = 2;
    Uebungseinstellung einstellung = {};
};

std::optional<Uebungsart> ArtVon(char zeichen) {
    switch (zeichen) {
    case 'V':
        return Uebungsart::Vorzeichenregel;
    case 'M':
        return Uebungsart::MinusNegativeZahl;
    case 'P':
        return Uebungsart::PlusNegativeZahl;
    case 'R':
        return Uebungsart::Rechenreihenfolge;
    default:
        return std::nullopt;
    }
}

using testhilfe::Kuerzel;

// Plays the game and gives the plan's tokens as they came. Where weiterAb is given, the game
// ends before that exercise and another goes on from where its plan stood.
std::string Spiele(const Partie& partie, std::optional<std::int32_t> weiterAb = std::nullopt) {
    Uebungsplan plan(partie.einstellung);
    std::istringstream zuege(partie.zuege);
    std::string gekommen;
    std::int32_t letzterWert = 2;
    std::int32_t nummer = 0;
    for (std::string zug; zuege >> zug; ++nummer) {
        const std::string pupil = zug.substr(zug.find(':') + 1);
        if (nummer == weiterAb) {
            plan = Uebungsplan(partie.einstellung, plan.Stand());
        }
        Vorhaben vorhaben = plan.Naechstes(partie.stufe, letzterWert);
        plan.Gestellt(vorhaben);
        gekommen += gekommen.empty() ? "" : " ";
        gekommen += Kuerzel(vorhaben);
        const Aufgabe aufgabe = MacheAufgabe(nummer, 1, 1, 1, 0, 0, 0, 0);
        const std::int32_t wert = vorhaben.anlass == Anlass::Wiederholung ? vorhaben.wert
                                  : pupil == "="                          ? 100
                                                                          : 100 + nummer;
        plan.ErsterVersuch(pupil == "r" || pupil == "=");
        if (pupil[0] == 'L') {
            if (pupil.size() > 1) {
                plan.FehlerGemacht(*ArtVon(pupil[1]));
            }
            plan.Verloren(aufgabe, wert);
        } else if (const std::optional<Uebungsart> art = ArtVon(pupil[0])) {
            plan.FehlerGemacht(*art);
        }
        letzterWert = wert;
    }
    return gekommen;
}

// The tokens of the plan alone.
std::string Geplant(const char* zuege) {
    std::istringstream ein(zuege);
    std::string geplant;
    for (std::string zug; ein >> zug;) {
        geplant += geplant.empty() ? "" : " ";
        geplant += zug.substr(0, zug.find(':'));
    }
    return geplant;
}

const Partie partien[] = {
    {"no mistake, no practice", "-:r -:x -:r -:r"},
    // Spaced: one ordinary exercise between the mistake and the first practice exercise;
    // mixed: at most every second exercise practises. 2 of 2 right: secure.
    {"a mistake is practised in the next exercise but one, until secure",
     "-:M -:r M:r -:r M:r -:r -:r -:r"},
    {"secure with 2 of the last 3 right at once", "-:M -:r M:x -:r M:r -:r M:r -:r -:r"},
    {"a mistake in the practice exercise keeps the kind due",
     "-:P -:r P:P -:r P:r -:r P:x -:r P:r -:r -:r"},
    {"secure again, due again after the next mistake",
     "-:M -:r M:r -:r M:r -:M -:r M:r -:r M:r -:r"},
    // Two kinds take turns, the longest due first.
    {"due kinds take turns", "-:M -:R M:r -:r R:r -:r M:r -:r R:r -:r -:r"},
    {"a kind due during the wait of another", "-:M -:V M:r -:r V:x -:r M:r -:r V:r -:r V:r -:r"},
    // The repeat keeps the practice place from both kinds until both may come: the order of
    // their mistakes decides, not the order of the kinds.
    {"the kind due longest comes first", "-:L -:R -:M W:r R:r -:r M:r -:r R:r -:r M:r"},
    // 3 practice exercises in a row without a right first attempt: 4 exercises without it.
    {"stuck: the kind rests for 4 exercises",
     "-:M -:r M:x -:r M:x -:r M:x -:r -:r -:r -:r M:r -:r M:r -:r"},
    {"the sign rule waits for a level with multiplication", "-:V -:r -:r -:r", 1},
    // Lost: the same exercise as the third after it, once.
    {"a lost exercise comes back once", "-:L -:r -:r W:L -:r -:r -:r -:r"},
    {"solved when it comes back", "-:L -:r -:r W:r -:r"},
    // The repeat comes first; the practice exercise due then waits one turn.
    {"a repeat before a practice exercise", "-:L -:M -:r W:r M:r -:r M:r -:r"},
    {"lost by a typical mistake: practised and posed again", "-:LM -:r M:r W:r M:r -:r"},
    {"a repeat with the value before it waits one turn", "-:L -:r -:= -:r W:r -:r"},
    {"two lost exercises come back in turn", "-:L -:L -:r W:r W:r -:r"},
    {"without practice after mistakes, nothing comes back",
     "-:M -:L -:r -:r -:r -:r",
     2,
     {false, {}}},

    // The teacher's focus: two of every three exercises practise it.
    {"a focus", "M:r M:r -:r M:r M:r -:r", 2, {true, {Uebungsart::MinusNegativeZahl}}},
    {"two kinds of focus take turns",
     "M:r P:r -:r M:r P:r -:r",
     2,
     {true, {Uebungsart::MinusNegativeZahl, Uebungsart::PlusNegativeZahl}}},
    {"a kind due takes its turn in the places of the focus",
     "M:V M:r -:r V:r M:r -:r V:r",
     2,
     {true, {Uebungsart::MinusNegativeZahl}}},
    {"a lost exercise comes back in a focus too",
     "M:L M:r -:r W:r M:r -:r",
     2,
     {true, {Uebungsart::MinusNegativeZahl}}},
    {"a focus the level cannot pose", "-:r -:r -:r", 1, {true, {Uebungsart::Vorzeichenregel}}},
    {"a focus without practice after mistakes",
     "M:M M:r -:r M:L M:r -:r M:r",
     2,
     {false, {Uebungsart::MinusNegativeZahl}}},
};

TEST(Uebungsplan, PlansEachRuleOfPracticeAfterMistakes) {
    for (const Partie& partie : partien) {
        SCOPED_TRACE(partie.name);
        EXPECT_EQ(Spiele(partie), Geplant(partie.zuege));
    }
}

// The practice follows the pupil from lesson to lesson: a game that goes on from another's plan
// plans as that game would have, wherever it ended.
TEST(Uebungsplan, AGameGoingOnFromAnotherPlansAsThatGameWould) {
    for (const Partie& partie : partien) {
        if (!partie.einstellung.nachFehlern) {
            continue;
        }
        const std::string geplant = Geplant(partie.zuege);
        const auto zuege =
            static_cast<std::int32_t>(std::count(geplant.begin(), geplant.end(), ' ') + 1);
        for (std::int32_t ab = 1; ab < zuege; ++ab) {
            SCOPED_TRACE(std::string(partie.name) + ", going on from exercise " +
                         std::to_string(ab));
            EXPECT_EQ(Spiele(partie, ab), geplant);
        }
    }
}

// Without practice after mistakes there is nothing to go on from.
TEST(Uebungsplan, WithoutPracticeAfterMistakesAGameBeginsAfresh) {
    Uebungsplan frueher;
    frueher.Gestellt({});
    frueher.FehlerGemacht(Uebungsart::MinusNegativeZahl);
    frueher.Verloren(MacheAufgabe(1, 1, 1, 1, 0, 0, 0, 0), 4);
    const Uebungsplan ohne({false, {}}, frueher.Stand());
    EXPECT_FALSE(ohne.JeFaellig(Uebungsart::MinusNegativeZahl));
    EXPECT_TRUE(ohne.Stand().wiederholungen.empty());
    EXPECT_EQ(ohne.Stand().gestellt, 0);
}

} // namespace
} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "klassenraum/berichtpruefung.h"

#include "engine/generierung.h"
#include "lernplattform/fortsetzung.h"
#include "spiel/spielleitung.h"
#include "tests/support/bekannte_aufgaben.h"
#include "tests/support/skript_zufall.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace minurix::klassenraum {
namespace {

using testhilfe::fuenf;
using testhilfe::MacheAufgabe;
using testhilfe::riesig;
using testhilfe::WertVon;

// The typed texts of a report; "=" stands for the exercise's value.
std::vector<Versuch> Versuche(const Aufgabe& aufgabe, const std::vector<std::string>& getippt) {
    // The n-th attempt gets a time of 1000·n ms, so the times rise and the ordering check passes.
    // For example, {"-1","="} gives 1000 and 2000. "=" is replaced by the decimal value of the
    // exercise.
    std::vector<Versuch> versuche;
    for (const std::string& text : getippt) {
        versuche.push_back({text == "=" ? std::to_string(WertVon(aufgabe)) : text,
                            static_cast<std::int64_t>(1000 * (versuche.size() + 1))});
    }
    return versuche;
}

// punkte is set to the lower bound of the level, so points and level agree unless a case changes
// one of them. The plan is the text of a continuation {1, Planstand{}}, which must read back. id
// and beginn are valid constants.
Aufgabenbericht Bericht(const Aufgabe& aufgabe, std::int32_t stufe,
                        const std::vector<std::string>& getippt) {
    Aufgabenbericht bericht;
    bericht.id = "0123456789abcdef0123456789abcdef";
    bericht.aufgabe = aufgabe;
    bericht.stufe = stufe;
    bericht.punkte = UntergrenzeDerStufe(stufe);
    bericht.versuche = Versuche(aufgabe, getippt);
    bericht.plan = FortsetzungAlsText({1, Planstand{}});
    bericht.beginn = "2026-12-17T09:41:07+01:00";
    return bericht;
}

// What the game itself makes of the exercise when it poses it as the first of a game begun at the
// level and the pupil types the texts.
struct Gespielt {
    // One verdict per attempt, in the order typed.
    std::vector<Urteil> urteile;
    Spielstand stand;
    bool gewonnen = false;
    // Wrong answers counted per practice kind, indexed by the kind's numeric value.
    std::array<std::int32_t, anzahlUebungsarten> fehler{};
};

Gespielt ImSpiel(const Aufgabe& aufgabe, std::int32_t stufe, const std::vector<Versuch>& versuche) {
    // The scripted random numbers are the throws that make the game's first exercise at this level
    // equal the given one.
    testhilfe::SkriptZufall zufall(testhilfe::WuerfeFuer(aufgabe, stufe));
    Spielleitung spiel(zufall, stufe);
    spiel.Beginne();
    spiel.BeginneAufgabe();
    // The cast discards the generated exercise; what matters is that the game now poses it.
    static_cast<void>(spiel.ErzeugeAufgabe({}));
    Gespielt gespielt;
    for (const Versuch& versuch : versuche) {
        const Pruefung pruefung = spiel.Pruefe(versuch.getippt);
        gespielt.urteile.push_back(pruefung.urteil);
        // Each attempt overwrites gewonnen, so the flag from the last attempt counts.
        gespielt.gewonnen = pruefung.gewonnen;
    }
    gespielt.stand = spiel.Stand();
    for (std::size_t i = 0; i < anzahlUebungsarten; ++i) {
        // The game keeps only per-kind error counts from its balance, so the comparison below
        // turns the report's list of kinds into counts.
        gespielt.fehler.at(i) = spiel.Bilanz().uebung.at(i).fehler;
    }
    return gespielt;
}

// An exercise drawable at every level, judged as the game judges it: the verdicts, points, level,
// victory and the kinds of the wrong answers all come from the game's own functions.
TEST(PruefeBericht, JudgesEveryDrawableExerciseAsTheGameDoes) {
    struct Fall {
        const char* was;
        Aufgabe aufgabe;
        std::int32_t stufe;
        std::vector<std::string> getippt;
        // The outcome decides which one of geloest, verloren and offen the check expects to be
        // set.
        char ausgang; // 'r' right at once, 's' right later, 'v' lost, 'o' open
        std::vector<Uebungsart> fehlerarten;
    };
    const Fall faelle[] = {
        {"level 1, right at once", fuenf, 1, {"="}, 'r', {}},
        // 5 - 2 - 7 + 3 = -1: the negative number subtracted by its size.
        {"level 1, a typical mistake then right",
         fuenf,
         1,
         {"-1", "="},
         's',
         {Uebungsart::MinusNegativeZahl}},
        // (-3) * 4 + 2 - 1 = -11; 11 is the wrong sign of the whole, which no kind practises.
        {"level 2, lost", MacheAufgabe(-3, 4, 2, 1, 2, 0, 1, 0), 2, {"11", "0", "14"}, 'v', {}},
        // (-12) : 3 + 5 - 2 = -1; 12 : 3 + 5 - 2 = 7 breaks the sign rule.
        {"level 3, a division, left open",
         MacheAufgabe(-12, 3, 5, 2, 3, 0, 1, 0),
         3,
         {"7"},
         'o',
         {Uebungsart::Vorzeichenregel}},
        // (-20) : (-4) * (21 - (-22)) = 215.
        {"level 4, a text that is no number, then right",
         MacheAufgabe(-20, -4, 21, -22, 3, 2, 1, 1),
         4,
         {"abc", "="},
         's',
         {}},
        {"level 2, a value that wins the game", riesig, 2, {"="}, 'r', {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // The report and the game receive the same attempts, including the times filled in by
        // Versuche.
        const Aufgabenbericht bericht = Bericht(fall.aufgabe, fall.stufe, fall.getippt);
        const auto ergebnis = PruefeBericht(bericht);
        ASSERT_TRUE(std::holds_alternative<Urteilsfolge>(ergebnis))
            << std::get<std::string>(ergebnis);
        const auto& folge = std::get<Urteilsfolge>(ergebnis);
        const Gespielt gespielt = ImSpiel(fall.aufgabe, fall.stufe, bericht.versuche);
        EXPECT_EQ(folge.urteile, gespielt.urteile);
        EXPECT_EQ(folge.punkteNachher, gespielt.stand.punkte);
        EXPECT_EQ(folge.stufeNachher, gespielt.stand.stufe);
        EXPECT_EQ(folge.gewonnen, gespielt.gewonnen);
        // Counts each kind listed by the check, to compare with the game's counts. The list itself
        // is then also compared in order against the case.
        std::array<std::int32_t, anzahlUebungsarten> fehler{};
        for (const Uebungsart art : folge.fehlerarten) {
            ++fehler.at(static_cast<std::size_t>(art));
        }
        EXPECT_EQ(fehler, gespielt.fehler);
        EXPECT_EQ(folge.fehlerarten, fall.fehlerarten);
        EXPECT_EQ(folge.geloest, fall.ausgang == 'r' || fall.ausgang == 's');
        EXPECT_EQ(folge.verloren, fall.ausgang == 'v');
        EXPECT_EQ(folge.offen, fall.ausgang == 'o');
    }
}

// The page's own count of points is never trusted: the points before the exercise decide only
// the level and the start, the gain is the game's.
TEST(PruefeBericht, ComputesThePointsFromThePointsBefore) {
    Aufgabenbericht bericht = Bericht(fuenf, 1, {"="});
    // 10 is still level 1, since the level-1 lower bound is replaced with a higher count that
    // stays below level 2.
    bericht.punkte = 10;
    const auto ergebnis = PruefeBericht(bericht);
    ASSERT_TRUE(std::holds_alternative<Urteilsfolge>(ergebnis));
    // 3 points for 5 - (-2) - 7 + 3 at level 1 bring 10 to 13, which is level 2.
    EXPECT_EQ(std::get<Urteilsfolge>(ergebnis).punkteNachher, 13);
    EXPECT_EQ(std::get<Urteilsfolge>(ergebnis).stufeNachher, 2);
}

// A practice exercise names the kind it practises, and a lost exercise comes back as it was, at
// whatever level the game stands now.
TEST(PruefeBericht, AcceptsPracticeAndRepeatsAsTheGamePosesThem) {
    Aufgabenbericht uebung = Bericht(fuenf, 1, {"="});
    uebung.anlass = Anlass::Uebung;
    uebung.art = Uebungsart::MinusNegativeZahl;
    EXPECT_TRUE(std::holds_alternative<Urteilsfolge>(PruefeBericht(uebung)));

    // Operator code 3 is division, which the refusal test shows level 2 does not pose. The
    // exercise is accepted at level 2 only as a repeat.
    Aufgabenbericht wiederholung = Bericht(MacheAufgabe(-12, 3, 5, 2, 3, 0, 1, 0), 2, {"="});
    wiederholung.anlass = Anlass::Wiederholung;
    EXPECT_TRUE(std::holds_alternative<Urteilsfolge>(PruefeBericht(wiederholung)));
    wiederholung.anlass = Anlass::Gewoehnlich;
    EXPECT_FALSE(std::holds_alternative<Urteilsfolge>(PruefeBericht(wiederholung)));

    Aufgabenbericht leererPlan = Bericht(fuenf, 1, {"="});
    // An empty plan is accepted.
    leererPlan.plan.clear();
    EXPECT_TRUE(std::holds_alternative<Urteilsfolge>(PruefeBericht(leererPlan)));
}

// The generation's fallback is posed where 1999 passes found nothing, and pass 2001 keeps it even
// where its value repeats the last exercise's: the game poses it, so the server takes it.
TEST(PruefeBericht, AcceptsTheGenerationsFallback) {
    // 7 : 0 ... at level 3, a division by zero in every pass; the fallback 7 - 0 - 1 + 3 is 9.
    for (const std::int32_t letztes : {2, 9}) {
        SCOPED_TRACE(letztes);
        // The script repeats the same exercise for every pass up to LetzterDurchlauf. Each pass
        // divides by zero and fails, so the fallback is what gets posed.
        testhilfe::SkriptZufall zufall;
        for (int i = 0; i < LetzterDurchlauf; ++i) {
            zufall.Dazu(testhilfe::WuerfeFuer(MacheAufgabe(7, 0, 1, 3, 3, 3, 3, 2), 3));
        }
        Aufgabe aufgabe;
        // The previous exercise's value is passed by reference. With 2 the fallback 9 is new and
        // taken at ErsatzDurchlauf. With 9 the count reaches LetzterDurchlauf, where the repeated
        // value is kept.
        std::int32_t wert = letztes;
        const NeueAufgabeErgebnis ergebnis = NeueAufgabe(aufgabe, wert, 3, zufall, {});
        ASSERT_EQ(ergebnis.durchlaeufe, letztes == 9 ? LetzterDurchlauf : ErsatzDurchlauf);
        ASSERT_EQ(ergebnis.wert, 9);
        // The fallback, reported at level 3 and typed correctly, must be judged solved.
        const auto geprueft = PruefeBericht(Bericht(aufgabe, 3, {"="}));
        ASSERT_TRUE(std::holds_alternative<Urteilsfolge>(geprueft))
            << std::get<std::string>(geprueft);
        EXPECT_TRUE(std::get<Urteilsfolge>(geprueft).geloest);
    }
}

// Everything the core cannot vouch for is refused, with a German reason that says what is wrong.
TEST(PruefeBericht, RefusesWhatTheGameCannotHavePosedOrJudged) {
    struct Fall {
        const char* was;
        Aufgabenbericht bericht;
        std::string grund;
    };
    // Takes a valid report by value, applies the lambda to the copy and returns it, so each case
    // differs from a valid report in the changed fields.
    const auto mit = [](Aufgabenbericht bericht, auto aendere) {
        aendere(bericht);
        return bericht;
    };
    // Division by operator code 3, used to show that level 2 refuses it.
    const Aufgabe division = MacheAufgabe(8, 2, 1, 1, 3, 0, 0, 0);
    // Ranges grow with the level: -10 to 9 at level 1, -22 to 21 at level 4. Points map to levels:
    // 5 gives 1, 30 gives 3. In "attempts out of order" the second time, 10 ms, falls before the
    // first, 1000 ms. A refused repeat quotes the widest range, that of level 4.
    const Fall faelle[] = {
        {"a number beyond the level's range",
         Bericht(MacheAufgabe(12, -2, 7, 3, 1, 1, 0, 0), 1, {"="}),
         "Die Zahl 12 liegt nicht im Zahlenraum von Stufe 1 (-10 bis 9)."},
        {"a number below the widest range",
         Bericht(MacheAufgabe(5, -23, 7, 3, 1, 1, 0, 0), 4, {"="}),
         "Die Zahl -23 liegt nicht im Zahlenraum von Stufe 4 (-22 bis 21)."},
        {"division at level 2", Bericht(division, 2, {"="}), "Auf Stufe 2 gibt es keine Division."},
        {"multiplication at level 1", Bericht(MacheAufgabe(2, 3, 1, 1, 2, 0, 0, 0), 1, {"="}),
         "Auf Stufe 1 gibt es keine Multiplikation."},
        {"an operator number beyond division",
         Bericht(MacheAufgabe(2, 3, 1, 1, 0, 7, 0, 0), 4, {"="}),
         "Das Rechenzeichen 7 gibt es nicht."},
        {"shape 5", Bericht(MacheAufgabe(5, -2, 7, 3, 1, 1, 0, 5), 1, {"="}),
         "Die Baumform 5 gibt es nicht."},
        {"an inexact division", Bericht(MacheAufgabe(7, 2, 1, 1, 3, 0, 0, 0), 3, {"1"}),
         "Eine Division der Aufgabe geht nicht auf."},
        {"a division by zero", Bericht(MacheAufgabe(7, 0, 1, 1, 3, 0, 0, 0), 3, {"1"}),
         "Eine Division der Aufgabe geht nicht auf."},
        {"a level its points do not give",
         mit(Bericht(fuenf, 2, {"="}), [](auto& b) { b.punkte = 5; }),
         "5 Punkte geben Stufe 1, nicht Stufe 2."},
        {"points of a higher level", mit(Bericht(fuenf, 1, {"="}), [](auto& b) { b.punkte = 30; }),
         "30 Punkte geben Stufe 3, nicht Stufe 1."},
        {"level 5, the victory", mit(Bericht(fuenf, 4, {"="}), [](auto& b) { b.stufe = 5; }),
         "Die Stufe 5 stellt keine Aufgabe; es gibt nur die Stufen 1 bis 4."},
        {"negative points", mit(Bericht(fuenf, 1, {"="}), [](auto& b) { b.punkte = -1; }),
         "Die Punkte k\u00f6nnen nicht negativ sein."},
        {"no attempt", Bericht(fuenf, 1, {}), "Der Bericht enth\u00e4lt keinen Versuch."},
        {"a fourth attempt", Bericht(fuenf, 1, {"0", "0", "0", "0"}),
         "Eine Aufgabe hat h\u00f6chstens drei Versuche, der Bericht hat 4."},
        {"an attempt after a right one", Bericht(fuenf, 1, {"=", "0"}),
         "Nach dem 1. Versuch ist die Aufgabe vorbei; ein weiterer Versuch folgt nicht."},
        {"an attempt after a right second one", Bericht(fuenf, 1, {"0", "=", "="}),
         "Nach dem 2. Versuch ist die Aufgabe vorbei; ein weiterer Versuch folgt nicht."},
        {"attempts out of order",
         mit(Bericht(fuenf, 1, {"0", "="}), [](auto& b) { b.versuche[1].ms = 10; }),
         "Der 2. Versuch kam vor dem 1."},
        {"a plan that does not read back",
         mit(Bericht(fuenf, 1, {"="}), [](auto& b) { b.plan = "MX1 kaputt"; }),
         "Der \u00dcbungsplan im Feld \u201eplan\u201c l\u00e4sst sich nicht lesen."},
        {"practice without its kind",
         mit(Bericht(fuenf, 1, {"="}), [](auto& b) { b.anlass = Anlass::Uebung; }),
         "Eine \u00dcbungsaufgabe muss ihre Art nennen."},
        {"a kind for an ordinary exercise",
         mit(Bericht(fuenf, 1, {"="}), [](auto& b) { b.art = Uebungsart::MinusNegativeZahl; }),
         "Nur eine \u00dcbungsaufgabe nennt eine Art."},
        {"a kind the level cannot practise",
         mit(Bericht(fuenf, 1, {"="}),
             [](auto& b) {
                 b.anlass = Anlass::Uebung;
                 b.art = Uebungsart::Vorzeichenregel;
             }),
         "Stufe 1 \u00fcbt \u201eDie Vorzeichenregel\u201c nicht."},
        {"a kind the exercise does not practise",
         mit(Bericht(fuenf, 1, {"="}),
             [](auto& b) {
                 b.anlass = Anlass::Uebung;
                 b.art = Uebungsart::PlusNegativeZahl;
             }),
         "Die Aufgabe \u00fcbt \u201ePlus eine negative Zahl\u201c nicht."},
        {"a repeat that no level poses",
         mit(Bericht(MacheAufgabe(30, -2, 7, 3, 1, 1, 0, 0), 1, {"="}),
             [](auto& b) { b.anlass = Anlass::Wiederholung; }),
         "Diese Aufgabe stellt keine Stufe: Die Zahl 30 liegt nicht im Zahlenraum von Stufe 4 (-22 "
         "bis 21)."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const auto ergebnis = PruefeBericht(fall.bericht);
        // ASSERT first, so std::get below cannot throw if a report is wrongly accepted.
        ASSERT_TRUE(std::holds_alternative<std::string>(ergebnis));
        EXPECT_EQ(std::get<std::string>(ergebnis), fall.grund);
    }
}

} // namespace
} // namespace minurix::klassenraum

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lernplattform/lernbericht.h"

#include "spiel/spielleitung.h"
#include "tests/support/bekannte_aufgaben.h"
#include "tests/support/skript_zufall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace minurix {
namespace {

using testhilfe::fuenf;
using testhilfe::minusSechs;
using testhilfe::riesig;
using testhilfe::SkriptZufall;
using testhilfe::WertVon;
using testhilfe::WuerfeFuer;

// Each case pairs what was typed with what is sent. Every control, invisible or bidi character and
// every byte that is not valid UTF-8 becomes one "?", and the cut counts characters, not bytes.
TEST(DruckbareAntwort, KeepsWhatWasTypedMadePrintableAndCut) {
    const std::string lang(300, '7');
    std::string umlaute;
    for (int i = 0; i < 300; ++i) {
        // Each "ä" is two bytes in UTF-8, so 300 of them make 600 bytes; keeping 255 characters
        // keeps 510 bytes.
        umlaute += "\u00e4";
    }
    const struct {
        const char* name;
        std::string getippt;
        std::string gesendet;
    } faelle[] = {
        {"a number", "-14", "-14"},
        {"blanks and signs as typed", " \u2013 14 ", " \u2013 14 "},
        {"words", "weiß nicht", "weiß nicht"},
        {"a tab and a line end", "1\t2\n", "1?2?"},
        {"invisible and turning characters", "1\u200b2\u202e3\ufeff", "1?2?3?"},
        {"a byte that is no UTF-8",
         "1\xff"
         "2",
         "1?2"},
        {"a sequence cut short", "12\xc3", "12?"},
        {"an encoded surrogate", "\xed\xa0\x80", "???"},
        {"300 digits", lang, lang.substr(0, 255)},
        // 255 characters, not bytes.
        {"300 umlauts", umlaute, umlaute.substr(0, 2 * 255)},
    };
    for (const auto& fall : faelle) {
        // Names the failing case in the output, since the cases share one loop.
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(DruckbareAntwort(fall.getippt), fall.gesendet);
    }
}

// A game in a lesson: the page's clock stands at jetzt, and the time of day at 10:00:00.
class Lesson {
public:
    // The member order matters: jetzt and bericht are built before spiel, so bericht.Plan(),
    // holding any continued plan, is ready when spiel is built from it.
    explicit Lesson(std::optional<std::string_view> fortsetzung = std::nullopt)
        : bericht(fortsetzung, jetzt), spiel(zufall, 1, {}, bericht.Plan()) {
        spiel.Beginne();
    }

    // Queues the draws that make the generator pose exactly this exercise at this level, then
    // poses it. The report is told the exercise was posed at jetzt, and the first latency counts
    // from there.
    void Stelle(const Aufgabe& aufgabe, std::int32_t stufe) {
        zufall.Dazu(WuerfeFuer(aufgabe, stufe));
        spiel.BeginneAufgabe();
        (void)spiel.ErzeugeAufgabe({});
        bericht.Gestellt(jetzt);
    }

    // The clock moves first, so the latency covers nachMillisekunden. "=" sends the game's own
    // value but is reported as typed, and a game that takes no answer is not checked; NachPruefung
    // then returns no attempt.
    std::optional<Lernbericht::Pruefbericht> Pruefe(const std::string& getippt,
                                                    std::int64_t nachMillisekunden) {
        jetzt += nachMillisekunden;
        bericht.VorPruefung(spiel);
        if (spiel.NimmtAntwort()) {
            (void)spiel.Pruefe(getippt == "=" ? std::to_string(spiel.Wert()) : getippt);
        }
        return bericht.NachPruefung(spiel, getippt, jetzt, 36000);
    }

    std::int64_t jetzt = 1'000'000;
    SkriptZufall zufall;
    Lernbericht bericht;
    Spielleitung spiel;
};

TEST(Lernbericht, EveryAttemptIsAnInteractionAndTheExerciseOverAsksForACommit) {
    Lesson stunde;
    stunde.Stelle(fuenf, 1);
    const struct {
        const char* getippt;
        std::int64_t nach;
        const char* id;
        const char* antwort;
        const char* result;
        const char* latency;
        bool vorbei;
    } versuche[] = {
        // 5 - 2 - 7 + 3: the negative number subtracted by its size.
        {"-1", 12'340, "s1-a1-v1", "-1", "wrong", "00:00:12.34", false},
        {"keine", 61'000, "s1-a1-v2", "keine", "wrong", "00:01:01.00", false},
        {"=", 5'000, "s1-a1-v3", "=", "correct", "00:00:05.00", true},
    };
    // Ids count session, exercise and attempt. Latency runs from the previous check: the second
    // attempt comes 61'000 ms after the first, giving "00:01:01.00" rather than the 73.34 s since
    // posing.
    for (const auto& versuch : versuche) {
        SCOPED_TRACE(versuch.id);
        const auto bericht = stunde.Pruefe(versuch.getippt, versuch.nach);
        ASSERT_TRUE(bericht);
        const Interaktion& i = bericht->interaktion;
        EXPECT_EQ(i.id, versuch.id);
        EXPECT_EQ(i.type, "numeric");
        EXPECT_EQ(i.antwort, versuch.antwort);
        EXPECT_EQ(i.muster, "3");
        EXPECT_EQ(i.result, versuch.result);
        EXPECT_EQ(i.latency, versuch.latency);
        EXPECT_EQ(i.time, "10:00:00");
        EXPECT_EQ(bericht->aufgabeVorbei, versuch.vorbei);
    }
    // A check the game does not take, with no exercise open, is no attempt.
    EXPECT_FALSE(stunde.Pruefe("3", 100));

    // A new exercise raises the exercise count to a2 and starts its attempts again at v1.
    stunde.Stelle(minusSechs[0], 1);
    const auto zweite = stunde.Pruefe("=", 1000);
    ASSERT_TRUE(zweite);
    EXPECT_EQ(zweite->interaktion.id, "s1-a2-v1");
    EXPECT_EQ(zweite->interaktion.muster, std::to_string(WertVon(minusSechs[0])));
    EXPECT_TRUE(zweite->aufgabeVorbei);
}

TEST(Lernbericht, TheKindsAreObjectivesAndTheEndScoresTheHighestLevel) {
    Lesson stunde;
    stunde.Stelle(fuenf, 1);
    (void)stunde.Pruefe("-1", 1000);
    // The session began at 1'000'000 and one check moved jetzt to 1'001'000, so 3'723'000 ms later
    // the duration is 3'724'000 ms, which prints as "01:02:04".
    Zwischenstand stand = stunde.bericht.Stand(stunde.spiel, false, stunde.jetzt + 3'723'000);
    const std::vector<std::pair<std::string, std::string>> erwartet = {
        {"vorzeichenregel", "not attempted"},
        {"minus-negativ", "incomplete"},
        {"plus-negativ", "not attempted"},
        {"reihenfolge", "not attempted"},
    };
    // The objectives come in this fixed order. Only the kind of the posed exercise has been
    // attempted.
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(stand.lernziele.at(i).id, erwartet[i].first);
        EXPECT_EQ(stand.lernziele.at(i).status, erwartet[i].second);
    }
    EXPECT_EQ(stand.punktzahl, 20);
    EXPECT_EQ(stand.status, "incomplete");
    EXPECT_EQ(stand.sitzungsdauer, "01:02:04");
    // Ending without a win gives "completed"; only a won game gives "passed".
    EXPECT_EQ(stunde.bericht.Stand(stunde.spiel, true, stunde.jetzt).status, "completed");

    Lesson sieg;
    // Three exercises at level 1 and the large one at level 2 are enough to win.
    for (const Aufgabe& aufgabe : minusSechs) {
        sieg.Stelle(aufgabe, 1);
        (void)sieg.Pruefe("=", 1000);
    }
    sieg.Stelle(riesig, 2);
    (void)sieg.Pruefe("=", 1000);
    ASSERT_TRUE(sieg.spiel.Bilanz().gewonnen);
    stand = sieg.bericht.Stand(sieg.spiel, true, sieg.jetzt);
    EXPECT_EQ(stand.punktzahl, 100);
    EXPECT_EQ(stand.status, "passed");
}

TEST(Lernbericht, TheNextLessonGoesOnFromThePlanAndNamesItsAttemptsApart) {
    Lesson erste;
    erste.Stelle(fuenf, 1);
    (void)erste.Pruefe("-1", 1000);
    (void)erste.Pruefe("x", 1000);
    (void)erste.Pruefe("y", 1000);
    // Three wrong answers lose the exercise, so the plan saved here holds it as a repetition.
    const std::string text = erste.bericht.Stand(erste.spiel, true, erste.jetzt).fortsetzung;

    Lesson zweite(text);
    EXPECT_FALSE(zweite.bericht.FortsetzungVerworfen());
    // The continued plan keeps the count of exercises posed, the due kind and the one queued
    // repetition.
    EXPECT_EQ(zweite.spiel.Plan().Stand().gestellt, 1);
    EXPECT_TRUE(zweite.spiel.Plan().Faellig(Uebungsart::MinusNegativeZahl));
    ASSERT_EQ(zweite.spiel.Plan().Stand().wiederholungen.size(), 1U);
    zweite.Stelle(minusSechs[0], 1);
    const auto bericht = zweite.Pruefe("=", 1000);
    ASSERT_TRUE(bericht);
    // The session number rises to s2, while exercise and attempt counts start again.
    EXPECT_EQ(bericht->interaktion.id, "s2-a1-v1");
    EXPECT_EQ(zweite.bericht.Stand(zweite.spiel, false, zweite.jetzt).lernziele.at(1).status,
              "incomplete");

    // A text that cannot be read is discarded, and the plan starts empty. With no text at all,
    // nothing counts as discarded.
    Lesson beschaedigt("MX1 kaputt");
    EXPECT_TRUE(beschaedigt.bericht.FortsetzungVerworfen());
    EXPECT_EQ(beschaedigt.spiel.Plan().Stand().gestellt, 0);
    EXPECT_FALSE(beschaedigt.spiel.Plan().JeFaellig(Uebungsart::MinusNegativeZahl));
    EXPECT_FALSE(Lesson().bericht.FortsetzungVerworfen());
}

} // namespace
} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "klassenraum/lehrstunde.h"

#include "lernplattform/fortsetzung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace minurix::klassenraum {
namespace {

// One minute in milliseconds, the unit of every time in these tests, so 5 * minute is 300'000.
constexpr std::int64_t minute = 60'000;
// Id of the only pupil Gefuettert puts in the class, also used as one of two pupils in later
// tests.
constexpr std::int64_t anna = 7;

// What the core makes of an exercise that came out as the row writes it.
Urteilsfolge Folge(char ausgang) {
    Urteilsfolge folge;
    // The letter picks the sequence: 'r' is right at once, 's' right after one wrong try, 'v' lost
    // after three wrong tries.
    switch (ausgang) {
    case 'r':
        folge.urteile = {Urteil::Richtig};
        folge.geloest = true;
        break;
    case 's':
        folge.urteile = {Urteil::FalschNochmal, Urteil::Richtig};
        folge.geloest = true;
        break;
    case 'v':
        folge.urteile = {Urteil::FalschNochmal, Urteil::FalschNochmal, Urteil::FalschVorbei};
        folge.verloren = true;
        break;
    // Any other letter ('o' in the tests) ends after one wrong try, neither solved nor lost; the
    // table below expects such an open exercise to keep, not break, a run of losses.
    default:
        folge.urteile = {Urteil::FalschNochmal};
        folge.offen = true;
        break;
    }
    return folge;
}

// One report to feed: when it arrives in ms and the outcome letter Folge turns into judgements.
struct Meldung {
    std::int64_t zeitpunkt; // ms
    char ausgang;
};

// Feeds the reports to a class of Anna alone in the given order, so the row's outcome letters come
// out in that same order.
Lehrstunde Gefuettert(const std::vector<Meldung>& meldungen) {
    Lehrstunde stunde({{anna, 1, "Anna"}});
    for (const Meldung& meldung : meldungen) {
        stunde.Nimm(anna, Folge(meldung.ausgang), "", meldung.zeitpunkt);
    }
    return stunde;
}

// The teacher is told of a pupil who loses three exercises in a row, or who plays for five minutes
// without a right answer; a pause is no play.
TEST(Lehrstunde, MarksAPupilWhoNeedsHelp) {
    // Per case: a name for the trace, the reports, the outcome letters the row must show and the
    // help text expected, or none.
    struct Fall {
        const char* was;
        std::vector<Meldung> meldungen;
        std::string letzte;
        std::optional<std::string_view> hilfe;
    };
    // Worked through: in "after a pause", the gap from 0 to 10 minutes is a pause, then 10 to 15
    // minutes is play without a right answer, so help is given. In "eight outcomes", ten reports
    // leave only the last eight letters, "orrrrrvo".
    const Fall faelle[] = {
        {"two lost", {{0, 'v'}, {minute, 'v'}}, "vv", std::nullopt},
        {"three lost in a row",
         {{0, 'v'}, {minute, 'v'}, {2 * minute, 'v'}},
         "vvv",
         dreiVerlorenText},
        {"an open exercise does not break the run",
         {{0, 'v'}, {minute, 'o'}, {2 * minute, 'v'}, {3 * minute, 'v'}},
         "vovv",
         dreiVerlorenText},
        {"a right answer breaks the run",
         {{0, 'v'}, {minute, 'v'}, {2 * minute, 's'}, {3 * minute, 'v'}},
         "vvsv",
         std::nullopt},
        {"a right answer ends the marker",
         {{0, 'v'}, {minute, 'v'}, {2 * minute, 'v'}, {3 * minute, 'r'}},
         "vvvr",
         std::nullopt},
        {"five minutes of play since the last right answer",
         {{0, 'r'}, {2 * minute, 'o'}, {4 * minute, 'v'}, {5 * minute, 'o'}},
         "rovo",
         fuenfMinutenText},
        {"a moment short of five minutes",
         {{0, 'r'}, {2 * minute, 'o'}, {4 * minute, 'v'}, {5 * minute - 1, 'o'}},
         "rovo",
         std::nullopt},
        {"five minutes from the first exercise of the lesson",
         {{0, 'o'}, {3 * minute, 'v'}, {5 * minute, 'o'}},
         "ovo",
         fuenfMinutenText},
        {"a pause is not counted",
         {{0, 'r'}, {10 * minute, 'v'}, {13 * minute, 'o'}},
         "rvo",
         std::nullopt},
        {"after a pause the count begins again",
         {{0, 'r'}, {10 * minute, 'o'}, {13 * minute, 'o'}, {15 * minute, 'v'}},
         "roov",
         fuenfMinutenText},
        {"three lost are told before the five minutes",
         {{0, 'v'}, {3 * minute, 'v'}, {6 * minute, 'v'}},
         "vvv",
         dreiVerlorenText},
        {"a right answer at a later attempt counts",
         {{0, 'o'}, {4 * minute, 's'}, {6 * minute, 'o'}},
         "oso",
         std::nullopt},
        {"eight outcomes kept, the oldest go",
         {{0, 'r'},
          {1, 's'},
          {2, 'o'},
          {3, 'r'},
          {4, 'r'},
          {5, 'r'},
          {6, 'r'},
          {7, 'r'},
          {8, 'v'},
          {9, 'o'}},
         "orrrrrvo",
         std::nullopt},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const Lehrstunde stunde = Gefuettert(fall.meldungen);
        // The row is asked for at the time of the last report, so the five minutes are measured up
        // to it: at 5 * minute - 1 the clock stands one ms short of 300'000 and no help shows.
        const std::optional<Schuelerzeile> zeile =
            stunde.Zeile(anna, fall.meldungen.back().zeitpunkt);
        // ASSERT stops the case when no row comes back, so the dereferences below only run on a
        // real row.
        ASSERT_TRUE(zeile);
        // letzte is a sequence of chars; it is copied into a string to compare with the letters at
        // once.
        EXPECT_EQ(std::string(zeile->letzte.begin(), zeile->letzte.end()), fall.letzte);
        EXPECT_EQ(zeile->hilfe, fall.hilfe);
    }
}

TEST(Lehrstunde, ShowsThePupilOnlineForAMinuteAfterAContact) {
    // Ben (id 8) is there to show that a contact for one pupil leaves another offline.
    Lehrstunde stunde({{anna, 1, "Anna"}, {8, 1, "Ben"}});
    // Before any contact the pupil is offline.
    EXPECT_FALSE(stunde.Zeile(anna, 0)->online);
    stunde.Kontakt(anna, 10 * minute);
    EXPECT_TRUE(stunde.Zeile(anna, 10 * minute)->online);
    // The online window is half-open: from the contact up to but not including one minute later,
    // so 11 * minute - 1 is online and 11 * minute is not.
    EXPECT_TRUE(stunde.Zeile(anna, 11 * minute - 1)->online);
    EXPECT_FALSE(stunde.Zeile(anna, 11 * minute)->online);
    EXPECT_FALSE(stunde.Zeile(8, 10 * minute)->online);
    // A report is a contact too, and an older contact arriving late changes nothing.
    stunde.Nimm(8, Folge('r'), "", 20 * minute);
    // The report at 20 minutes was the last contact; this one at 15 minutes arrives later but is
    // older. At 20.5 minutes Ben must still be online, which only holds if the 15-minute contact
    // did not replace the 20-minute one, whose window would have closed at 16 minutes.
    stunde.Kontakt(8, 15 * minute);
    EXPECT_TRUE(stunde.Zeile(8, 20 * minute + 30'000)->online);
}

TEST(Lehrstunde, KeepsThePupilsRowsWithLevelPointsAndTheKindsDue) {
    Lehrstunde stunde({{anna, 1, "Anna"}, {8, 1, "Ben"}});
    Planstand plan;
    plan.gestellt = 3;
    for (const Uebungsart art : {Uebungsart::MinusNegativeZahl, Uebungsart::Rechenreihenfolge}) {
        // Both kinds are marked due since exercise 1; the row must list exactly these two as due.
        plan.arten.at(static_cast<std::size_t>(art)).faelligSeit = 1;
        plan.arten.at(static_cast<std::size_t>(art)).jeFaellig = true;
    }
    Urteilsfolge folge = Folge('s');
    folge.stufeNachher = 2;
    folge.punkteNachher = 14;
    // The plan reaches the class only as text written by FortsetzungAlsText, with session 1.
    stunde.Nimm(anna, folge, FortsetzungAlsText({1, plan}), 0);
    // A pupil not in the class, and one who left it, change nothing.
    stunde.Nimm(99, folge, "", 0);
    // Melde adds Cem (9), Entferne takes Ben out, and a second Melde for Anna's id only renames
    // her: erwartet still has her outcome 's', level, points and kinds due.
    stunde.Melde({9, 1, "Cem"});
    stunde.Entferne(8);
    stunde.Melde({anna, 1, "Anna B."});

    const std::vector<Schuelerzeile> zeilen = stunde.Zeilen(0);
    ASSERT_EQ(zeilen.size(), 2U);
    // Anna shows online at time 0 because her report at 0 counts as a contact.
    const Schuelerzeile erwartet{anna,
                                 "Anna B.",
                                 true,
                                 2,
                                 14,
                                 {'s'},
                                 {Uebungsart::MinusNegativeZahl, Uebungsart::Rechenreihenfolge},
                                 std::nullopt};
    EXPECT_EQ(zeilen[0], erwartet);
    EXPECT_EQ(zeilen[1].schueler, 9);
    EXPECT_EQ(zeilen[1].name, "Cem");
    EXPECT_EQ(zeilen[1].stufe, 1);
    // A newly added pupil starts at level 1 with no outcomes.
    EXPECT_TRUE(zeilen[1].letzte.empty());

    // A plan that does not read back has no kind due.
    stunde.Nimm(anna, folge, "MX1 kaputt", 1);
    // A plan text that does not read back clears the kinds due from the earlier plan; they are not
    // kept.
    EXPECT_TRUE(stunde.Zeile(anna, 1)->faellig.empty());
}

TEST(ZeileAlsJson, WritesTheRowInAscii) {
    const Schuelerzeile zeile{12,
                              "J\u00f6rg \"J\" \U0001F600",
                              true,
                              3,
                              40,
                              {'r', 's', 'v', 'o'},
                              {Uebungsart::Vorzeichenregel, Uebungsart::PlusNegativeZahl},
                              std::string(fuenfMinutenText)};
    EXPECT_EQ(ZeileAlsJson(zeile),
              R"({"schueler":12,"name":"J\u00f6rg \"J\" \ud83d\ude00","online":true,"stufe":3,)"
              R"("punkte":40,"letzte":"rsvo","faellig":["vorzeichenregel","plusnegativ"],)"
              R"("hilfe":"seit f\u00fcnf Minuten keine richtige Antwort"})");
    const Schuelerzeile leer{1, "Ben", false, 1, 0, {}, {}, std::nullopt};
    // An empty row still writes every key: an empty string, an empty array and null for no help.
    EXPECT_EQ(ZeileAlsJson(leer), R"({"schueler":1,"name":"Ben","online":false,"stufe":1,)"
                                  R"("punkte":0,"letzte":"","faellig":[],"hilfe":null})");
}

// The page names a kind as the game's caption does, from the game's own words.
TEST(ArtInWorten, GivesTheGamesWordsForEveryKind) {
    // Casting each index below anzahlUebungsarten to a kind assumes the kinds are numbered from 0
    // without gaps.
    for (std::size_t i = 0; i < anzahlUebungsarten; ++i) {
        const auto art = static_cast<Uebungsart>(i);
        EXPECT_EQ(ArtInWorten(art), UebungsartName(art));
        EXPECT_FALSE(ArtInWorten(art).empty());
    }
    EXPECT_EQ(ArtInWorten(Uebungsart::MinusNegativeZahl), "Minus eine negative Zahl");
}

} // namespace
} // namespace minurix::klassenraum

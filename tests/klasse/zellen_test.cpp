// SPDX-License-Identifier: GPL-3.0-or-later
#include "klasse/zellen.h"

#include "scoring/datensatz.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace minurix {
namespace {

// 2026-12-16T23:30:00Z, half an hour after midnight in Berlin.
constexpr std::int64_t kurzNachMitternacht = 1797463800;

// Seconds round to whole minutes, half up: 29 s reads as under a minute, while 0 stays "0 Min.".
// 3569 s is 59.48 minutes and stays 59; 3570 s reaches 59.5, rounds to 60 and is written as one
// hour.
TEST(SpielzeitText, RoundsToTheMinuteAndNamesHours) {
    const std::pair<std::int64_t, const char*> faelle[] = {
        {0, "0 Min."},
        {29, "unter 1 Min."},
        {30, "1 Min."},
        {89, "1 Min."},
        {90, "2 Min."},
        {2399, "40 Min."},
        {3569, "59 Min."},
        {3570, "1 Std."},
        {3900, "1 Std. 5 Min."},
        {7200, "2 Std."},
        {36000 + 59 * 60, "10 Std. 59 Min."},
    };
    for (const auto& [sekunden, text] : faelle) {
        SCOPED_TRACE(sekunden);
        EXPECT_EQ(SpielzeitText(sekunden), text);
    }
}

// The day is the one where the overview is looked at, as the period counts it.
TEST(DatumText, WritesTheDayOfTheTeachersClock) {
    // kurzNachMitternacht is 23:30 UTC on the 16th. The second argument decides the day: with 60
    // it is 00:30 on the 17th, with 0 the 16th, and the offset stored with the time (-300) changes
    // nothing. Time 0 at -60 falls on the last day of 1969.
    EXPECT_EQ(DatumText({kurzNachMitternacht, 60}, 60), "17.12.2026");
    EXPECT_EQ(DatumText({kurzNachMitternacht, 60}, 0), "16.12.2026");
    EXPECT_EQ(DatumText({kurzNachMitternacht, -300}, 60), "17.12.2026");
    EXPECT_EQ(DatumText({0, 0}, -60), "31.12.1969");
}

// Sicher and Faellig always name their mistakes, even one; NieFaellig names them only when there
// are some. 2/3 is written 67 %, and 0/0 as the dash.
TEST(Zellen, WriteEachCellInWords) {
    EXPECT_EQ(ProzentText({3, 4}), "75 %");
    EXPECT_EQ(ProzentText({2, 3}), "67 %");
    EXPECT_EQ(ProzentText({0, 0}), "\u2013");
    EXPECT_EQ(ArtzellenText({Artstand::Faellig, 4}), "f\u00e4llig, 4 Fehler");
    EXPECT_EQ(ArtzellenText({Artstand::Sicher, 1}), "sicher, 1 Fehler");
    EXPECT_EQ(ArtzellenText({Artstand::NieFaellig, 0}), "nie f\u00e4llig");
    EXPECT_EQ(ArtzellenText({Artstand::NieFaellig, 2}), "nie f\u00e4llig, 2 Fehler");
    EXPECT_EQ(ArtzellenText({Artstand::Unbekannt, 0}), "keine Angabe");

    Schuelerzeile anna;
    anna.name = "Anna";
    anna.spiele = 3;
    anna.spielzeit = 3900;
    anna.letztesSpiel = Zeitpunkt{kurzNachMitternacht, 60};
    anna.hoechsteStufe = 3;
    anna.ersterVersuch = {11, 15};
    anna.verloren = 2;
    anna.arten = {{{Artstand::Faellig, 4},
                   {Artstand::Sicher, 1},
                   {Artstand::NieFaellig, 0},
                   {Artstand::Unbekannt, 0}}};
    using Zeile = std::array<std::string, anzahlUebersichtsspalten>;
    // One string per column in the columns' order; 11/15 is 73.3 % and written 73 %, and the date
    // is the 17th because offset 60 is passed.
    EXPECT_EQ(Zellen(anna, 60), (Zeile{"Anna", "3", "1 Std. 5 Min.", "17.12.2026", "3", "73 %", "2",
                                       "f\u00e4llig, 4 Fehler", "sicher, 1 Fehler",
                                       "nie f\u00e4llig", "keine Angabe"}));
    // No game in the period: nothing to say of the date, the level, the share and the kinds.
    Schuelerzeile ben;
    ben.name = "Ben";
    const std::string n = "\u2013";
    // A row with only a name: the counts show 0 and the time "0 Min.", every other cell the dash.
    EXPECT_EQ(Zellen(ben, 60), (Zeile{"Ben", "0", "0 Min.", n, n, n, "0", n, n, n, n}));
}

// Every index below anzahlUebersichtsspalten is cast to a column, so the set reaches that size
// only if each column has a name of its own.
TEST(Spaltenname, NamesEveryColumnOnce) {
    std::set<std::string> namen;
    for (std::size_t i = 0; i < anzahlUebersichtsspalten; ++i) {
        namen.emplace(Spaltenname(static_cast<Uebersichtsspalte>(i)));
    }
    EXPECT_EQ(namen.size(), anzahlUebersichtsspalten);
    EXPECT_EQ(Spaltenname(Uebersichtsspalte::HoechsteStufe), "H\u00f6chste Stufe");
    EXPECT_EQ(Spaltenname(Uebersichtsspalte::MinusNegativeZahl), "Minus negative Zahl");
    EXPECT_EQ(Spaltenname(Uebersichtsspalte::Rechenreihenfolge), "Rechenreihenfolge");
}

// A game without an exercise over has no point: the line goes on to the next game's share.
TEST(Verlauf, GivesEachGameInWordsAndAsAPointOfTheLine) {
    // Game 2 has no point but keeps its place on x: points stand 20 apart from 5, so games 1, 3
    // and 4 lie at 5, 45 and 65, and the width is 10 + 20 × 3 = 70. A share runs from unten at 0 %
    // to oben at 100 %: 1/2 gives 30, 3/3 gives 5, 0/4 gives 55.
    const std::vector<Anteil> verlauf{{1, 2}, {0, 0}, {3, 3}, {0, 4}};
    EXPECT_EQ(VerlaufInWorten(verlauf), "Spiel 1: 50 %; Spiel 2: \u2013; Spiel 3: 100 %; "
                                        "Spiel 4: 0 %");
    const Verlaufsbild bild = VerlaufAlsLinie(verlauf);
    EXPECT_DOUBLE_EQ(bild.breite, 70);
    EXPECT_DOUBLE_EQ(bild.hoehe, 60);
    EXPECT_DOUBLE_EQ(bild.oben, 5);
    EXPECT_DOUBLE_EQ(bild.unten, 55);
    ASSERT_EQ(bild.punkte.size(), 3U);
    const std::pair<double, double> erwartet[] = {{5, 30}, {45, 5}, {65, 55}};
    for (std::size_t i = 0; i < bild.punkte.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(bild.punkte.at(i).x, erwartet[i].first);
        EXPECT_DOUBLE_EQ(bild.punkte.at(i).y, erwartet[i].second);
    }
    EXPECT_TRUE(VerlaufAlsLinie({}).punkte.empty());
    EXPECT_EQ(VerlaufInWorten({}), "");
}

TEST(ArtbalkenInWorten, CountsEveryStateOfTheKind) {
    EXPECT_EQ(ArtbalkenInWorten(Uebungsart::PlusNegativeZahl, {2, 1, 2, 0}),
              "Plus negative Zahl: 2 sicher, 1 f\u00e4llig, 2 nie f\u00e4llig, 0 keine Angabe");
}

TEST(Zusammenfassung, TellsThePeriodTheGamesThePupilsAndTheFiles) {
    Schuelerzeile mit;
    mit.spiele = 5;
    Schuelerzeile einmal;
    einmal.spiele = 1;
    const Schuelerzeile ohne;
    const std::string schueler = " Sch\u00fclerinnen und Sch\u00fcler, aus ";
    struct Fall {
        std::vector<Schuelerzeile> zeilen;
        Zeitraum zeitraum;
        std::size_t dateien;
        std::string satz;
    };
    // Games are summed over the rows (5 + 1 = 6), and only rows with a game count as pupils who
    // played (2 of 3); one game or one file takes the singular.
    const Fall faelle[] = {
        {{}, Zeitraum::DieseWoche, 0, "Noch keine Datei ge\u00f6ffnet."},
        {{mit, ohne, einmal},
         Zeitraum::DieseWoche,
         9,
         "Diese Woche: 6 Spiele von 2 der 3" + schueler + "9 Dateien."},
        {{einmal, ohne}, Zeitraum::Heute, 1, "Heute: 1 Spiel von 1 der 2" + schueler + "1 Datei."},
        {{ohne}, Zeitraum::Alle, 2, "Insgesamt: 0 Spiele von 0 der 1" + schueler + "2 Dateien."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.satz);
        EXPECT_EQ(Zusammenfassung(fall.zeilen, fall.zeitraum, fall.dateien), fall.satz);
    }
}

TEST(Befundzeilen, NameTheFileAndTheLine) {
    Spielbilanz bilanz;
    const Umstaende umstaende{
        {kurzNachMitternacht, 60}, {kurzNachMitternacht + 60, 60}, "anna", "pc07", "1.4"};
    const std::string satz = Datensatz(bilanz, umstaende);
    const Klasse klasse = LiesKlasse({
        {"7b/anna.csv", Dateianfang() + satz},
        {"notizen.csv", "Einkauf;Milch\r\n"},
        {"kaputt.csv", Dateianfang() + satz + "a;b\r\n" + satz + "x;\"y\r\n"},
    });
    // In the order of the files' names, whatever order they were opened in.
    const std::vector<std::string> zeilen = Befundzeilen(klasse.befunde);
    ASSERT_EQ(zeilen.size(), 3U);
    EXPECT_EQ(zeilen.at(0), "kaputt.csv, Zeile 3: Die Zeile hat 2 Felder, ein Datensatz hat 23 "
                            "oder 42.");
    EXPECT_EQ(zeilen.at(1).rfind("kaputt.csv, Zeile 5: ", 0), 0U) << zeilen.at(1);
    EXPECT_EQ(zeilen.at(2).rfind("notizen.csv: Die Datei ist keine Ergebnisdatei: ", 0), 0U)
        << zeilen.at(2);
}

} // namespace
} // namespace minurix

namespace minurix {
namespace {

// The largest 64-bit value still gets a dot every three digits.
TEST(ZahlText, PutsADotBetweenTheThousands) {
    const std::pair<std::uint64_t, const char*> faelle[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {129980, "129.980"},
        {1234567, "1.234.567"},
        {18446744073709551615U, "18.446.744.073.709.551.615"},
    };
    for (const auto& [zahl, text] : faelle) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ZahlText(zahl), text);
    }
}

// The errors pass through NimmFehler, numbered from 2 as if after a header, so the finding holds
// what an Ergebnisdatei keeps of them and its count of further errors.
Dateibefund Kaputt(std::string name, std::size_t zeilen) {
    Ergebnisdatei datei;
    for (std::size_t i = 0; i < zeilen; ++i) {
        datei.NimmFehler({i + 2, "Die Zeile hat 1 Felder, ein Datensatz hat 23 oder 42."});
    }
    return {std::move(name), std::nullopt, datei.fehler, datei.weitereFehler};
}

// Each file names at most 20 of its lines and tells how many more there are; 100 lines are named
// in all, and every file after them still is, with the number of its lines.
TEST(Befundzeilen, NameSomeLinesOfEachFileAndEveryFile) {
    const std::vector<Dateibefund> befunde{
        Kaputt("a.csv", 130000), Kaputt("b.csv", 21),
        Kaputt("c.csv", 20),     Kaputt("d.csv", 20),
        Kaputt("e.csv", 25),     Kaputt("f.csv", 37),
        Kaputt("g.csv", 1),      {"h.csv", "Die Datei ist leer.", {}, 0},
    };
    const std::vector<std::string> zeilen = Befundzeilen(befunde);
    std::vector<std::string> ohneZeilen;
    std::size_t genannt = 0;
    for (const std::string& zeile : zeilen) {
        // A line about a line of a file contains ", Zeile "; all others are closing and whole-file
        // lines.
        if (zeile.find(", Zeile ") != std::string::npos) {
            ++genannt;
        } else {
            ohneZeilen.push_back(zeile);
        }
    }
    EXPECT_EQ(genannt, genannteZeilenfehler);
    EXPECT_EQ(zeilen.at(19),
              "a.csv, Zeile 21: Die Zeile hat 1 Felder, ein Datensatz hat 23 oder 42.");
    EXPECT_EQ(ohneZeilen, (std::vector<std::string>{
                              "a.csv: und 129.980 weitere Zeilen, die keine Datens\u00e4tze sind.",
                              "b.csv: und 1 weitere Zeile, die kein Datensatz ist.",
                              "e.csv: und 5 weitere Zeilen, die keine Datens\u00e4tze sind.",
                              "f.csv: 37 Zeilen sind keine Datens\u00e4tze.",
                              "g.csv: 1 Zeile ist kein Datensatz.",
                              "h.csv: Die Datei ist leer.",
                          }));
}

// A name of megabytes is shown shortened in its cell; the table's CSV keeps it whole.
TEST(Zellen, ShowANameLongerThanAnyRealOneShortened) {
    // A name of 5 MiB keeps 64 characters and an ellipsis in its cell; the count gets its
    // thousands dot.
    Schuelerzeile zeile;
    zeile.name = std::string(5 << 20, 'n');
    zeile.spiele = 70000;
    const auto zellen = Zellen(zeile, 60);
    EXPECT_EQ(zellen.at(0), std::string(64, 'n') + "\u2026");
    EXPECT_EQ(zellen.at(1), "70.000");
    EXPECT_NE(UebersichtAlsCsv({zeile}).find(zeile.name + ";"), std::string::npos);
}

// A made-up pupil of 70,000 games: the line and the words are the last 500 games'.
TEST(Verlauf, ShowsTheLastGamesOfAVeryLongOne) {
    // The words begin at game 69,501 (70,000 − 500 + 1), numbered as in the whole history; the
    // line's x restarts at 5, its width is that of 500 points, and the last game's 1/1 lies at
    // oben.
    std::vector<Anteil> verlauf(70000, Anteil{1, 2});
    verlauf.back() = {1, 1};
    const std::string worte = VerlaufInWorten(verlauf);
    EXPECT_EQ(worte.rfind("Die letzten 500 von 70.000 Spielen: Spiel 69.501: 50 %; ", 0), 0U);
    const std::string ende = "; Spiel 69.999: 50 %; Spiel 70.000: 100 %";
    EXPECT_EQ(worte.substr(worte.size() - ende.size()), ende);
    const Verlaufsbild bild = VerlaufAlsLinie(verlauf);
    ASSERT_EQ(bild.punkte.size(), verlaufHoechstens);
    EXPECT_DOUBLE_EQ(bild.breite, 10 + 20 * 499);
    EXPECT_DOUBLE_EQ(bild.punkte.front().x, 5);
    EXPECT_DOUBLE_EQ(bild.punkte.back().y, bild.oben);
}

// No hint for no rows or for exactly gezeigteZeilen; with more, the hint names the 1,000 rows
// shown and the total.
TEST(Tabellenhinweis, SaysWhereTheTableShowsOnlyTheFirstRows) {
    EXPECT_EQ(Tabellenhinweis(0), std::nullopt);
    EXPECT_EQ(Tabellenhinweis(gezeigteZeilen), std::nullopt);
    EXPECT_EQ(Tabellenhinweis(70001),
              "Die Tabelle zeigt die ersten 1.000 der 70.001 Sch\u00fclerinnen und Sch\u00fcler "
              "in dieser Ordnung; alle stehen in der Tabelle als CSV.");
}

// 45 MiB of 100 MiB is 45 %; a size one byte over 1 MiB is shown as 2 MB, rounded up to whole
// megabytes.
TEST(LesestandText, TellsTheShareReadAndTheFile) {
    EXPECT_EQ(LesestandText({45 << 20, 100 << 20, "7b/ergebnisse.csv"}),
              "Die Dateien werden gelesen: 45 % von 100 MB, gerade \u201e7b/ergebnisse.csv\u201c.");
    EXPECT_EQ(LesestandText({1, (1 << 20) + 1, "a.csv"}),
              "Die Dateien werden gelesen: 0 % von 2 MB, gerade \u201ea.csv\u201c.");
}

} // namespace
} // namespace minurix

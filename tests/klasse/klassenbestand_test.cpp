// SPDX-License-Identifier: GPL-3.0-or-later
#include "klasse/klassenbestand.h"

#include "scoring/datensatz.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace minurix {
namespace {

constexpr std::uint64_t mb = std::uint64_t{1} << 20;

std::string Datei(const char* name, std::int64_t beginn) {
    Spielbilanz bilanz;
    bilanz.gestellt = 1;
    bilanz.richtigImVersuch = {1, 0, 0};
    return Dateianfang() + Datensatz(bilanz, {{beginn, 60}, {beginn + 90, 60}, name, "r", "1.4"});
}

std::vector<std::string> Namen(const std::vector<Dateibefund>& befunde) {
    std::vector<std::string> namen;
    for (const Dateibefund& befund : befunde) {
        namen.push_back(befund.name + (befund.keineErgebnisdatei ? " !" : ""));
    }
    return namen;
}

// What a sitting of the overview makes of the files as they come: a record being written is
// never read and never named, a film beyond the bound and a file gone meanwhile are named with
// their reason and counted among the files opened, and the class is read again after each change.
TEST(Klassenbestand, ReadsWhatItTookAndNamesWhatItCouldNot) {
    Klassenbestand bestand;
    EXPECT_FALSE(bestand.Nimm("7b/.anna_pc07_2026-01-15T130000+0100_4711.csv.Xy12Ab", 40));
    EXPECT_FALSE(bestand.Nimm("7b/ausflug.mp4", 700 * mb));
    ASSERT_TRUE(bestand.Nimm("7b/anna.csv", 400));
    bestand.FuegeHinzu("7b/anna.csv", Datei("anna", 1768478400));
    ASSERT_TRUE(bestand.Nimm("7b/ben.csv", 400));
    bestand.NichtLesbar("7b/ben.csv");
    EXPECT_EQ(bestand.Dateien(), 3U);
    EXPECT_EQ(bestand.Gelesen().spiele.size(), 1U);
    EXPECT_EQ(Namen(bestand.Gelesen().befunde),
              (std::vector<std::string>{"7b/anna.csv", "7b/ausflug.mp4 !", "7b/ben.csv !"}));

    // The same file again counts once; another file adds its game.
    ASSERT_TRUE(bestand.Nimm("anna.csv", 400));
    bestand.FuegeHinzu("anna.csv", Datei("anna", 1768478400));
    ASSERT_TRUE(bestand.Nimm("carla.csv", 400));
    bestand.FuegeHinzu("carla.csv", Datei("carla", 1768478400));
    EXPECT_EQ(bestand.Gelesen().spiele.size(), 2U);
    EXPECT_EQ(bestand.Dateien(), 5U);

    // Starting again forgets the files and the bytes taken.
    bestand.Leere();
    EXPECT_EQ(bestand.Dateien(), 0U);
    EXPECT_TRUE(bestand.Gelesen().spiele.empty());
    EXPECT_TRUE(bestand.Gelesen().befunde.empty());
    EXPECT_TRUE(bestand.Nimm("gross.csv", 128 * mb));
}

} // namespace
} // namespace minurix

namespace minurix {
namespace {

// The files are read a step at a time, each step about the bytes of Klassenbestand::schritt,
// whatever their size and number: a large file in many steps, many small ones a few to a step.
// The class of the files read so far is there between the steps.
TEST(Klassenbestand, ReadsTheFilesAStepAtATime) {
    Klassenbestand bestand;
    std::string gross = Datei("anna", 1768478400);
    const std::string satz = gross.substr(Dateianfang().size());
    std::int64_t beginn = 1768478400;
    while (gross.size() < 10 * Klassenbestand::schritt) {
        beginn += 3600;
        gross += Datei("anna", beginn).substr(Dateianfang().size());
    }
    const std::size_t spiele = (gross.size() - Dateianfang().size()) / satz.size();
    ASSERT_TRUE(bestand.Nimm("gross.csv", gross.size()));
    std::uint64_t zuLesen = gross.size();
    bestand.FuegeHinzu("gross.csv", gross);
    for (int i = 0; i < 1000; ++i) {
        const std::string name = "klein" + std::to_string(i) + ".csv";
        const std::string klein = Datei(name.c_str(), 1768478400);
        ASSERT_TRUE(bestand.Nimm(name, klein.size()));
        zuLesen += klein.size();
        bestand.FuegeHinzu(name, klein);
    }
    EXPECT_EQ(bestand.Dateien(), 1001U);
    EXPECT_FALSE(bestand.AllesGelesen());
    std::size_t schritte = 0;
    std::uint64_t vorher = 0;
    while (!bestand.LiesWeiter()) {
        ++schritte;
        const Lesestand stand = bestand.Stand();
        EXPECT_EQ(stand.zuLesen, zuLesen);
        EXPECT_GT(stand.gelesen, vorher);
        // Never beyond the step's bytes, also where a line goes on into the next step.
        EXPECT_LE(stand.gelesen - vorher, Klassenbestand::schritt);
        vorher = stand.gelesen;
        if (schritte == 1) {
            EXPECT_EQ(stand.datei, "gross.csv");
            EXPECT_GT(bestand.Bisher().spiele.size(), 0U);
            EXPECT_LT(bestand.Bisher().spiele.size(), spiele / 5);
        }
    }
    EXPECT_TRUE(bestand.AllesGelesen());
    EXPECT_GE(schritte, 10U);
    EXPECT_LE(schritte, 20U);
    EXPECT_EQ(bestand.Stand().zuLesen, 0U);
    EXPECT_EQ(bestand.Bisher().spiele.size(), spiele + 1000);
    EXPECT_EQ(bestand.Bisher().befunde.size(), 1001U);

    // Starting again while files are still to read forgets them too.
    bestand.FuegeHinzu("gross.csv", gross);
    EXPECT_FALSE(bestand.LiesWeiter());
    bestand.Leere();
    EXPECT_TRUE(bestand.LiesWeiter());
    EXPECT_TRUE(bestand.Gelesen().spiele.empty());
    EXPECT_EQ(bestand.Dateien(), 0U);
}

} // namespace
} // namespace minurix

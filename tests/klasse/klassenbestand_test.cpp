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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "klasse/lesegrenze.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace minurix {
namespace {

constexpr std::uint64_t mb = std::uint64_t{1} << 20;

struct Oeffnung {
    std::uint64_t groesse;
    // The reason given, or "" where the file is read.
    std::string grund;
};

struct Fall {
    const char* name;
    std::vector<Oeffnung> oeffnungen;
};

const std::string zuGross700 = "Die Datei ist mit 700 MB zu gro\u00df f\u00fcr eine "
                               "Ergebnisdatei: die \u00dcbersicht liest h\u00f6chstens 128 MB.";
const std::string zuGrossKnapp = "Die Datei ist mit 129 MB zu gro\u00df f\u00fcr eine "
                                 "Ergebnisdatei: die \u00dcbersicht liest h\u00f6chstens 128 MB.";
const std::string zusammen =
    "Die Datei wurde nicht gelesen: mit ihr w\u00e4ren die ge\u00f6ffneten Dateien zusammen "
    "gr\u00f6\u00dfer als 128 MB, mehr liest die \u00dcbersicht nicht. Nach \u201eNeu "
    "beginnen\u201c lassen sich weniger Dateien auf einmal \u00f6ffnen.";

// Each file opened in turn is read while all read so far stay within the bound; one beyond it
// is refused without counting, so that smaller files after it are still read.
TEST(Lesegrenze, ReadsFilesWhileTheyFitAndNamesTheOthers) {
    const Fall faelle[] = {
        {"a class folder of small files", {{400, ""}, {400, ""}, {0, ""}}},
        {"one file exactly at the bound", {{128 * mb, ""}, {1, zusammen}}},
        {"one byte over, in whole megabytes rounded up", {{128 * mb + 1, zuGrossKnapp}}},
        {"a film dropped with the folder", {{700 * mb, zuGross700}, {400, ""}}},
        {"files that fit alone but not together",
         {{100 * mb, ""}, {30 * mb, zusammen}, {28 * mb, ""}, {1, zusammen}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Lesegrenze grenze;
        for (const Oeffnung& oeffnung : fall.oeffnungen) {
            SCOPED_TRACE(oeffnung.groesse);
            EXPECT_EQ(grenze.Nimm(oeffnung.groesse).value_or(""), oeffnung.grund);
        }
    }
}

TEST(Lesegrenze, StartsAgainWithNoFile) {
    Lesegrenze grenze;
    EXPECT_FALSE(grenze.Nimm(128 * mb));
    EXPECT_TRUE(grenze.Nimm(1));
    grenze.Leere();
    EXPECT_FALSE(grenze.Nimm(128 * mb));
}

} // namespace
} // namespace minurix

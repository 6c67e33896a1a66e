// SPDX-License-Identifier: GPL-3.0-or-later
#include "bericht/berichtsdatei.h"

#include "tests/bericht/arbeitsordner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

namespace minurix {
namespace {

namespace fs = std::filesystem;

constexpr const char* anfang = "ANFANG\r\n";
constexpr const char* satz = "satz\r\n";

class Berichtsdatei : public testhilfe::Arbeitsordner {};

using testhilfe::Inhalt;
using testhilfe::Schreibe;

// The file's beginning goes only into an empty file, and a last line without its end gets one
// before the record, so that the record never joins it.
TEST_F(Berichtsdatei, AppendsAfterWhatTheFileHolds) {
    struct Fall {
        const char* name;
        std::optional<std::string> vorher; // none: the file is missing
        std::string nachher;
    };
    const Fall faelle[] = {
        {"missing", std::nullopt, std::string(anfang) + satz},
        {"empty", "", std::string(anfang) + satz},
        {"with a record", std::string(anfang) + "alt\r\n", std::string(anfang) + "alt\r\n" + satz},
        {"last line end lost", std::string(anfang) + "alt", std::string(anfang) + "alt\r\n" + satz},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const std::string pfad = Pfad(fall.name);
        if (fall.vorher) {
            Schreibe(pfad, *fall.vorher);
        }
        const Anhaengen angehaengt = HaengeAn(pfad, anfang, satz);
        EXPECT_EQ(angehaengt.fehler, std::nullopt);
        EXPECT_EQ(angehaengt.warnung, std::nullopt);
        EXPECT_EQ(Inhalt(pfad), fall.nachher);
    }
}

// The record goes to the file that the path names at the end, whatever became of the one that
// was checked at the start.
TEST_F(Berichtsdatei, AppendsToTheFileThePathNamesAtTheEnd) {
    struct Fall {
        const char* name;
        std::function<void(const std::string&)> dazwischen;
        std::string nachher;
    };
    const std::string alt = std::string(anfang) + "alt\r\n";
    const Fall faelle[] = {
        {"left alone", [](const std::string&) {}, alt + satz},
        {"removed", [](const std::string& pfad) { fs::remove(pfad); }, std::string(anfang) + satz},
        {"removed and made anew",
         [](const std::string& pfad) {
             fs::remove(pfad);
             Schreibe(pfad, "");
         },
         std::string(anfang) + satz},
        {"saved over by an editor",
         [](const std::string& pfad) {
             fs::rename(pfad, pfad + ".alt");
             fs::copy_file(pfad + ".alt", pfad);
         },
         alt + satz},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const std::string pfad = Pfad(fall.name);
        Schreibe(pfad, alt);
        ASSERT_EQ(PruefeBerichtsdatei(pfad), std::nullopt);
        fall.dazwischen(pfad);
        EXPECT_EQ(HaengeAn(pfad, anfang, satz).fehler, std::nullopt);
        EXPECT_EQ(Inhalt(pfad), fall.nachher);
        if (fs::exists(pfad + ".alt")) {
            EXPECT_EQ(Inhalt(pfad + ".alt"), alt);
        }
    }
}

// A missing file is created at the check, as the end would create it, and gets the file's
// beginning with the first record.
TEST_F(Berichtsdatei, TheCheckCreatesAMissingFileEmpty) {
    const std::string pfad = Pfad("neu.csv");
    ASSERT_EQ(PruefeBerichtsdatei(pfad), std::nullopt);
    EXPECT_EQ(Inhalt(pfad), "");
    EXPECT_EQ(HaengeAn(pfad, anfang, satz).fehler, std::nullopt);
    EXPECT_EQ(Inhalt(pfad), std::string(anfang) + satz);
}

// A link in the file's place is never followed, whether to a file or to nowhere: a pupil could
// point it at a file of the teacher's. The check and the end say so, and nothing is written or
// created through it.
TEST_F(Berichtsdatei, RefusesALinkInTheFilesPlace) {
    const std::string ziel = Pfad("ziel.csv");
    Schreibe(ziel, "der Lehrerin\n");
    fs::create_symlink(ziel, Pfad("verweis.csv"));
    fs::create_symlink(Pfad("fehlt.csv"), Pfad("ins-leere.csv"));
    for (const char* name : {"verweis.csv", "ins-leere.csv"}) {
        SCOPED_TRACE(name);
        const std::string meldung =
            "Die Berichtsdatei \u201e" + Pfad(name) +
            "\u201c ist eine Verkn\u00fcpfung; das Spiel schreibt nur unter dem eigenen Pfad der "
            "Datei.";
        EXPECT_EQ(PruefeBerichtsdatei(Pfad(name)), meldung);
        EXPECT_EQ(HaengeAn(Pfad(name), anfang, satz).fehler, meldung);
        EXPECT_TRUE(fs::is_symlink(Pfad(name)));
    }
    EXPECT_EQ(Inhalt(ziel), "der Lehrerin\n");
    EXPECT_FALSE(fs::exists(Pfad("fehlt.csv")));
}

// A device cannot be synced: that is no error of the record's, while one that refuses the write
// is.
TEST(BerichtsdateiAufGeraet, SyncRefusedByADeviceIsNoError) {
    struct Fall {
        const char* pfad;
        std::optional<std::string> fehler;
    };
    const Fall faelle[] = {
        {"/dev/null", std::nullopt},
        {"/dev/full", "Das Ergebnis dieses Spiels lie\u00df sich nicht in \u201e/dev/full\u201c "
                      "schreiben: auf dem Laufwerk ist kein Platz mehr."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.pfad);
        const Anhaengen angehaengt = HaengeAn(fall.pfad, anfang, satz);
        EXPECT_EQ(angehaengt.fehler, fall.fehler);
        EXPECT_EQ(angehaengt.warnung, std::nullopt);
    }
}

} // namespace
} // namespace minurix

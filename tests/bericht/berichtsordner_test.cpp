// SPDX-License-Identifier: GPL-3.0-or-later
#include "bericht/berichtsordner.h"

#include "bericht/ortszeit.h"
#include "bericht/sammlung.h"
#include "scoring/datensatz.h"
#include "tests/support/zeitzone.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace minurix {
namespace {

namespace fs = std::filesystem;
using testhilfe::Zeitzone;

// 2026-03-02T08:15:00Z.
constexpr std::time_t beginn = 1772439300;

class Klassenordner : public testing::Test {
protected:
    void SetUp() override {
        std::string muster = (fs::temp_directory_path() / "klassenordner-XXXXXX").string();
        ASSERT_NE(::mkdtemp(muster.data()), nullptr);
        ordner_ = muster;
    }
    void TearDown() override {
        if (!tmpfs_.empty()) {
            ::umount(tmpfs_.c_str());
        }
        fs::remove_all(ordner_);
    }

    // The names in the folder, hidden ones too.
    [[nodiscard]] std::set<std::string> Namen(const fs::path& ordner) const {
        std::set<std::string> namen;
        for (const auto& eintrag : fs::directory_iterator(ordner)) {
            namen.insert(eintrag.path().filename().string());
        }
        return namen;
    }

    fs::path ordner_;
    std::string tmpfs_;
};

std::string Inhalt(const fs::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(datei), {}};
}

void Schreibe(const fs::path& pfad, const std::string& inhalt) {
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

// A record of a game that began at the time given, by the player given.
std::string Satz(std::time_t anfang, const std::string& wer) {
    Spielbilanz bilanz;
    bilanz.gestellt = 1;
    return Datensatz(bilanz,
                     Umstaende{Ortszeit(anfang), Ortszeit(anfang + 60), wer, "pc07", "1.5"});
}

// Each record a file of its own: the results file's beginning and the one record, readable by
// its owner and the folder's group alone, whatever the umask; no temporary file stays.
TEST_F(Klassenordner, WritesEachRecordAsAFileOfItsOwn) {
    for (const mode_t maske : {0000, 0022, 0077}) {
        SCOPED_TRACE(maske);
        const mode_t alt = ::umask(maske);
        const std::string name = "anna_pc07_" + std::to_string(maske) + ".csv";
        const std::string inhalt = Dateianfang() + Satz(beginn, "anna");
        const std::optional<std::string> fehler = LegeAb(ordner_.string(), name, inhalt);
        ::umask(alt);
        EXPECT_EQ(fehler, std::nullopt);
        EXPECT_EQ(Inhalt(ordner_ / name), inhalt);
        EXPECT_EQ(fs::status(ordner_ / name).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    EXPECT_EQ(Namen(ordner_).size(), 3U);
}

// A name that is taken already keeps its file; the record gets the next number.
TEST_F(Klassenordner, NeverReplacesAnotherFile) {
    Schreibe(ordner_ / "anna.csv", "alt");
    Schreibe(ordner_ / "anna-2.csv", "alt");
    ASSERT_EQ(LegeAb(ordner_.string() + "/", "anna.csv", "neu"), std::nullopt);
    EXPECT_EQ(Inhalt(ordner_ / "anna.csv"), "alt");
    EXPECT_EQ(Inhalt(ordner_ / "anna-2.csv"), "alt");
    EXPECT_EQ(Inhalt(ordner_ / "anna-3.csv"), "neu");
    EXPECT_EQ(Namen(ordner_), (std::set<std::string>{"anna.csv", "anna-2.csv", "anna-3.csv"}));
}

// The name tells who played, where and when; nothing in it hides the file or leaves the folder.
TEST(Satzname, TellsLoginHostAndStart) {
    const Zeitzone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Fall {
        const char* anmeldename;
        const char* rechner;
        long prozess;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"anna", "pc07", 4711, "anna_pc07_2026-03-02T091500+0100_4711.csv"},
        {"SCHULE/anna", "pc07", 1, "SCHULE_anna_pc07_2026-03-02T091500+0100_1.csv"},
        {".anna", "", 2, "_.anna___2026-03-02T091500+0100_2.csv"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.erwartet);
        EXPECT_EQ(Satzname(fall.anmeldename, fall.rechner, beginn, fall.prozess), fall.erwartet);
    }
}

// Whether --bericht names a folder, and what is wrong with one before the game.
TEST_F(Klassenordner, TellsAFolderThatCannotTakeARecord) {
    Schreibe(ordner_ / "datei.csv", "");
    fs::create_directory(ordner_ / "klasse");
    const std::string o = ordner_.string();
    EXPECT_TRUE(IstBerichtsordner(o + "/klasse"));
    EXPECT_TRUE(IstBerichtsordner(o + "/fehlt/"));
    EXPECT_FALSE(IstBerichtsordner(o + "/datei.csv"));
    EXPECT_FALSE(IstBerichtsordner(o + "/fehlt"));

    struct Fall {
        std::string ordner;
        std::optional<std::string> fehler;
    };
    const Fall faelle[] = {
        {o + "/klasse", std::nullopt},
        {o + "/klasse/", std::nullopt},
        {o + "/fehlt/",
         "Den Ordner \u201e" + o + "/fehlt/\u201c f\u00fcr die Berichte gibt es nicht."},
        {o + "/datei.csv/", "\u201e" + o + "/datei.csv/\u201c ist kein Ordner."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.ordner);
        EXPECT_EQ(PruefeBerichtsordner(fall.ordner), fall.fehler);
    }
    // The check leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(ordner_ / "klasse"));
}

// A full disk: the record is told as not written, and no part of it stays in the folder. The
// folder is a small file system of its own, filled up before the record comes.
TEST_F(Klassenordner, LeavesNothingBehindOnAFullDisk) {
    const fs::path voll = ordner_ / "voll";
    fs::create_directory(voll);
    if (::mount("tmpfs", voll.c_str(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    }
    tmpfs_ = voll.string();
    {
        std::ofstream fueller(voll / "fueller", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 8 && fueller; ++i) {
            fueller << block << std::flush;
        }
    }
    const std::string inhalt = Dateianfang() + Satz(beginn, "anna");
    EXPECT_EQ(LegeAb(voll.string(), "anna.csv", inhalt),
              "Das Ergebnis dieses Spiels lie\u00df sich nicht in \u201e" + voll.string() +
                  "\u201c schreiben: auf dem Laufwerk ist kein Platz mehr.");
    EXPECT_EQ(Namen(voll), std::set<std::string>{"fueller"});
}

// The teacher's collection: one header, the records by their start, whatever the zone they were
// played in; each file that is no record named with its reason and left out.
TEST_F(Klassenordner, CollectsTheRecordsByTheirStart) {
    std::string berlin;
    std::string london;
    {
        const Zeitzone zone("CET-1CEST,M3.5.0,M10.5.0/3");
        // 09:15+01:00, and 10:00+01:00.
        berlin = Satz(beginn, "anna");
        Schreibe(ordner_ / "a-spaeter.csv", Dateianfang() + Satz(beginn + 2700, "ben"));
    }
    {
        const Zeitzone zone("UTC0");
        // 08:45+00:00, half an hour after anna's start.
        london = Satz(beginn + 1800, "clara");
    }
    Schreibe(ordner_ / "z-frueh.csv", Dateianfang() + berlin);
    Schreibe(ordner_ / "m-mitte.csv", Dateianfang() + london);
    // What a game still writes is no record yet, and not told.
    Schreibe(ordner_ / ".anna.csv.Xy12Ab", Dateianfang());
    const std::string zeile = Satz(beginn, "dora");
    const std::string ohneEnde = zeile.substr(0, zeile.size() - 2);
    struct Falsch {
        const char* name;
        std::string inhalt;
        std::string grund;
    };
    const std::vector<Falsch> falsche = {
        {"leer.csv", "", "sie beginnt nicht mit der Kopfzeile der Berichte"},
        {"notiz.txt", "Klasse 7b\r\n", "sie beginnt nicht mit der Kopfzeile der Berichte"},
        {"nur-kopf.csv", Dateianfang(), "nach der Kopfzeile steht kein Datensatz"},
        {"zwei.csv", Dateianfang() + zeile + zeile, "sie hat mehr als einen Datensatz"},
        {"ohne-ende.csv", Dateianfang() + ohneEnde,
         "ihr Datensatz endet nicht mit einem Zeilenende"},
        {"kurz.csv", Dateianfang() + "a;b\r\n", "ihr Datensatz hat 2 Felder statt 42"},
        {"zeit.csv", Dateianfang() + "gestern" + zeile.substr(zeile.find(';')),
         "ihr Beginn \u201egestern\u201c ist keine Zeitangabe"},
    };
    for (const Falsch& falsch : falsche) {
        Schreibe(ordner_ / falsch.name, falsch.inhalt);
    }
    fs::create_directory(ordner_ / "unterordner");

    auto gesammelt = Sammle(ordner_.string());
    ASSERT_TRUE(std::holds_alternative<Sammlung>(gesammelt));
    const Sammlung& sammlung = std::get<Sammlung>(gesammelt);
    EXPECT_EQ(sammlung.csv, Dateianfang() + berlin + london +
                                Inhalt(ordner_ / "a-spaeter.csv").substr(Dateianfang().size()));
    std::set<std::string> erwartet;
    for (const Falsch& falsch : falsche) {
        erwartet.insert("\u201e" + (ordner_ / falsch.name).string() +
                        "\u201c ist kein Bericht und fehlt in der Sammlung: " + falsch.grund + ".");
    }
    erwartet.insert("\u201e" + (ordner_ / "unterordner").string() +
                    "\u201c ist kein Bericht und fehlt in der Sammlung: sie ist keine "
                    "gew\u00f6hnliche Datei.");
    EXPECT_EQ(std::set<std::string>(sammlung.fehler.begin(), sammlung.fehler.end()), erwartet);
}

TEST_F(Klassenordner, CollectsNothingFromAFolderThatIsNotThere) {
    const std::string fehlt = (ordner_ / "fehlt").string();
    EXPECT_EQ(std::get<std::string>(Sammle(fehlt)),
              "Den Ordner \u201e" + fehlt +
                  "\u201c l\u00e4sst sich nicht lesen: No such file or directory.");
    const auto leer = Sammle(ordner_.string());
    EXPECT_EQ(std::get<Sammlung>(leer).csv, Dateianfang());
    EXPECT_TRUE(std::get<Sammlung>(leer).fehler.empty());
}

} // namespace
} // namespace minurix

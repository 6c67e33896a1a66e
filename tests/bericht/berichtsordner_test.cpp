// SPDX-License-Identifier: GPL-3.0-or-later
#include "bericht/berichtsordner.h"

#include "bericht/ortszeit.h"
#include "bericht/sammlung.h"
#include "klasse/csvzeilen.h"
#include "klasse/ergebnisleser.h"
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

// A link in the folder's place is not followed, also with a trailing "/": anyone who may write
// where it lies could point it at another folder. The check and the end say so, and nothing is
// written through it.
TEST_F(Klassenordner, RefusesALinkInTheFoldersPlace) {
    fs::create_directory(ordner_ / "fremd");
    fs::create_directory_symlink(ordner_ / "fremd", ordner_ / "verweis");
    for (const std::string& verweis :
         {(ordner_ / "verweis").string(), (ordner_ / "verweis").string() + "/"}) {
        SCOPED_TRACE(verweis);
        EXPECT_TRUE(IstBerichtsordner(verweis));
        const std::string meldung = "Der Ordner \u201e" + verweis +
                                    "\u201c f\u00fcr die Berichte ist eine Verkn\u00fcpfung; das "
                                    "Spiel schreibt nur unter dem eigenen Pfad des Ordners.";
        EXPECT_EQ(PruefeBerichtsordner(verweis), meldung);
        EXPECT_EQ(LegeAb(verweis, "anna.csv", Dateianfang() + Satz(beginn, "anna")), meldung);
    }
    EXPECT_TRUE(fs::is_empty(ordner_ / "fremd"));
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

// What the collection wrote and told, or why it could not read the folder.
struct Gesammelt {
    std::string csv;
    std::set<std::string> ausgelassen;
    std::size_t anzahl = 0; // as Sammle counted them
};

std::variant<Gesammelt, std::string> SammleIn(const std::string& ordner) {
    Gesammelt gesammelt;
    const Sammelziel ziel{[&gesammelt](std::string_view text) { gesammelt.csv += text; },
                          [&gesammelt](const std::string& satz) {
                              EXPECT_TRUE(gesammelt.ausgelassen.insert(satz).second) << satz;
                          }};
    auto ergebnis = Sammle(ordner, ziel);
    if (auto* fehler = std::get_if<std::string>(&ergebnis)) {
        EXPECT_TRUE(gesammelt.csv.empty());
        return std::move(*fehler);
    }
    gesammelt.anzahl = std::get<std::size_t>(ergebnis);
    EXPECT_EQ(gesammelt.anzahl, gesammelt.ausgelassen.size());
    return gesammelt;
}

// The teacher's collection: one header, every record of every file by their start, whatever the
// zone they were played in; each file that is no results file and each line that is no record
// named with its reason, as the class overview names them, and left out.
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
    // A file with only the header holds no game, as a shared file before its first.
    Schreibe(ordner_ / "nur-kopf.csv", Dateianfang());
    // A file of two games, one of them the same as a record's file: a game of its own, as two
    // games of one pupil on one machine may come out the same to the second.
    const std::string dora = Satz(beginn, "dora");
    Schreibe(ordner_ / "zwei.csv", Dateianfang() + dora + berlin);
    const std::string zeile = Satz(beginn, "emil");
    const std::string ohneEnde = zeile.substr(0, zeile.size() - 2);
    struct Falsch {
        const char* name;
        std::string inhalt;
        std::string grund; // after the file's name, or its name and line
    };
    const std::string keineErgebnisdatei =
        " fehlt in der Sammlung: Die Datei ist keine Ergebnisdatei: ihre erste Zeile nennt "
        "nicht die Spalten \u201eBeginn\u201c, \u201eEnde\u201c, \u201eDauer (s)\u201c und so "
        "fort.";
    const std::vector<Falsch> falsche = {
        {"leer.csv", "", " fehlt in der Sammlung: Die Datei ist leer."},
        {"notiz.txt", "Klasse 7b\r\n", keineErgebnisdatei},
        {"ohne-ende.csv", Dateianfang() + ohneEnde,
         ", Zeile 2, fehlt in der Sammlung: Die Zeile ist abgeschnitten: ihr fehlt das "
         "Zeilenende."},
        {"kurz.csv", Dateianfang() + "a;b\r\n",
         ", Zeile 2, fehlt in der Sammlung: Die Zeile hat 2 Felder, ein Datensatz hat 23 oder "
         "42."},
        {"zeit.csv", Dateianfang() + "gestern" + zeile.substr(zeile.find(';')),
         ", Zeile 2, fehlt in der Sammlung: Im Feld \u201eBeginn\u201c steht \u201egestern\u201c, "
         "kein Zeitpunkt wie 2026-03-02T08:15:00+01:00."},
    };
    for (const Falsch& falsch : falsche) {
        Schreibe(ordner_ / falsch.name, falsch.inhalt);
    }
    fs::create_directory(ordner_ / "unterordner");
    // Not through a link, which a pupil may have pointed at any file of the teacher's.
    fs::create_symlink(ordner_ / "z-frueh.csv", ordner_ / "verweis.csv");

    auto gesammelt = SammleIn(ordner_.string());
    ASSERT_TRUE(std::holds_alternative<Gesammelt>(gesammelt));
    const Gesammelt& sammlung = std::get<Gesammelt>(gesammelt);
    // anna's and dora's games began in the same second: in the order of their files' names.
    EXPECT_EQ(sammlung.csv, Dateianfang() + berlin + dora + berlin + london +
                                Inhalt(ordner_ / "a-spaeter.csv").substr(Dateianfang().size()));
    std::set<std::string> erwartet;
    for (const Falsch& falsch : falsche) {
        erwartet.insert("\u201e" + (ordner_ / falsch.name).string() + "\u201c" + falsch.grund);
    }
    erwartet.insert("\u201e" + (ordner_ / "unterordner").string() +
                    "\u201c fehlt in der Sammlung: Die Datei ist keine gew\u00f6hnliche Datei.");
    erwartet.insert("\u201e" + (ordner_ / "verweis.csv").string() +
                    "\u201c fehlt in der Sammlung: Die Datei ist eine Verkn\u00fcpfung, der "
                    "--sammle nicht folgt.");
    EXPECT_EQ(sammlung.ausgelassen, erwartet);
}

// A record edited by hand: a line the overview refuses is refused, and in one it takes, the
// texts that a spreadsheet would run as formulas go out as text. Every field that goes out is
// a whole number or text that the marker leaves as it is.
TEST_F(Klassenordner, CollectsNoFormula) {
    const std::string echt = Satz(beginn, "anna");
    CsvZerleger zerleger(echt);
    std::vector<std::string> felder = zerleger.Naechste().felder;
    felder.at(3) = "=HYPERLINK(\"http://127.0.0.1:9/?\"&C2;\"Note 1\")";
    felder.at(4) = "-2+3";
    felder.at(22) = "@SUM(1+1)";
    const auto zeileAus = [](const std::vector<std::string>& werte) {
        std::string zeile;
        for (const std::string& wert : werte) {
            if (!zeile.empty()) {
                zeile += ';';
            }
            zeile += CsvFeld(wert);
        }
        return zeile + "\r\n";
    };
    const std::string texte = zeileAus(felder);
    felder.at(6) = "=1+1";
    const std::string aufgaben = zeileAus(felder);
    ASSERT_NE(texte.find("\"=HYPERLINK(\"\"http://127.0.0.1:9/?\"\"&C2;\"\"Note 1\"\")\""),
              std::string::npos);
    Schreibe(ordner_ / "von-hand.csv", Dateianfang() + aufgaben + texte);

    auto gesammelt = SammleIn(ordner_.string());
    ASSERT_TRUE(std::holds_alternative<Gesammelt>(gesammelt));
    const Gesammelt& sammlung = std::get<Gesammelt>(gesammelt);
    EXPECT_EQ(sammlung.ausgelassen,
              std::set<std::string>{"\u201e" + (ordner_ / "von-hand.csv").string() +
                                    "\u201c, Zeile 2, fehlt in der Sammlung: Im Feld "
                                    "\u201eAufgaben\u201c steht \u201e=1+1\u201c, keine ganze "
                                    "Zahl."});
    ASSERT_EQ(sammlung.csv.substr(0, Dateianfang().size()), Dateianfang());
    CsvZerleger aus(std::string_view(sammlung.csv).substr(Dateianfang().size()));
    const CsvZeile satz = aus.Naechste();
    EXPECT_TRUE(aus.AmEnde());
    ASSERT_EQ(satz.fehler, std::nullopt);
    ASSERT_EQ(satz.felder.size(), Spaltennamen().size());
    EXPECT_EQ(satz.felder.at(3), "'=HYPERLINK(\"http://127.0.0.1:9/?\"&C2;\"Note 1\")");
    EXPECT_EQ(satz.felder.at(4), "'-2+3");
    EXPECT_EQ(satz.felder.at(22), "'@SUM(1+1)");
    for (const std::string& feld : satz.felder) {
        SCOPED_TRACE(feld);
        const bool zahl = !feld.empty() &&
                          feld.find_first_not_of("0123456789", feld.front() == '-' ? 1 : 0) ==
                              std::string::npos &&
                          feld != "-";
        EXPECT_TRUE(zahl || AlsText(feld) == feld);
    }
    // The overview and the game read it back as any record.
    const Ergebnisdatei zurueck = LiesErgebnisdatei(sammlung.csv);
    EXPECT_EQ(zurueck.keineErgebnisdatei, std::nullopt);
    EXPECT_TRUE(zurueck.fehler.empty());
    ASSERT_EQ(zurueck.spiele.size(), 1U);
    EXPECT_EQ(zurueck.spiele.front().umstaende.anmeldename, satz.felder.at(3));
}

// A file beyond the overview's bound is named and not read; a sparse one takes no time.
TEST_F(Klassenordner, PassesOverAFileBeyondTheBound) {
    const fs::path film = ordner_ / "film.csv";
    Schreibe(film, Dateianfang() + Satz(beginn, "anna"));
    fs::resize_file(film, std::uintmax_t{2} << 30);
    Schreibe(ordner_ / "anna.csv", Dateianfang() + Satz(beginn, "anna"));
    auto gesammelt = SammleIn(ordner_.string());
    ASSERT_TRUE(std::holds_alternative<Gesammelt>(gesammelt));
    const Gesammelt& sammlung = std::get<Gesammelt>(gesammelt);
    EXPECT_EQ(sammlung.csv, Dateianfang() + Satz(beginn, "anna"));
    EXPECT_EQ(sammlung.ausgelassen,
              std::set<std::string>{"\u201e" + film.string() +
                                    "\u201c fehlt in der Sammlung: Die Datei ist mit 2048 MB zu "
                                    "gro\u00df f\u00fcr eine Ergebnisdatei: die \u00dcbersicht "
                                    "liest h\u00f6chstens 128 MB."});
}

// The folder itself is not read through a link; nor is a folder that is not there.
TEST_F(Klassenordner, CollectsNothingFromAFolderThatIsNotThere) {
    const std::string fehlt = (ordner_ / "fehlt").string();
    EXPECT_EQ(std::get<std::string>(SammleIn(fehlt)),
              "Den Ordner \u201e" + fehlt +
                  "\u201c l\u00e4sst sich nicht lesen: No such file or directory.");
    fs::create_directory(ordner_ / "klasse");
    Schreibe(ordner_ / "klasse" / "anna.csv", Dateianfang() + Satz(beginn, "anna"));
    fs::create_directory_symlink(ordner_ / "klasse", ordner_ / "verweis");
    for (const std::string& verweis :
         {(ordner_ / "verweis").string(), (ordner_ / "verweis").string() + "/"}) {
        SCOPED_TRACE(verweis);
        EXPECT_EQ(std::get<std::string>(SammleIn(verweis)),
                  "Der Ordner \u201e" + verweis +
                      "\u201c ist eine Verkn\u00fcpfung; --sammle liest ihn nur unter seinem "
                      "eigenen Pfad.");
    }
    fs::remove_all(ordner_ / "klasse");
    fs::remove(ordner_ / "verweis");
    const auto leer = SammleIn(ordner_.string() + "/");
    EXPECT_EQ(std::get<Gesammelt>(leer).csv, Dateianfang());
    EXPECT_TRUE(std::get<Gesammelt>(leer).ausgelassen.empty());
}

} // namespace
} // namespace minurix

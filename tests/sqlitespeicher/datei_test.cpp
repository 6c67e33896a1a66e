// SPDX-License-Identifier: GPL-3.0-or-later
#include "datenordner.h"

#include "sqlitespeicher/migrationen.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace minurix {
namespace {

namespace fs = std::filesystem;
using klassenraum::Einfuegung;
using klassenraum::SpeicherBelegt;
using klassenraum::SpeicherFehler;
using testhilfe::EreignisVon;
using testhilfe::Fremdzugriff;
using testhilfe::Ids;
using testhilfe::RichteEin;

class Dateitest : public testhilfe::Datenordner {
protected:
    void TearDown() override {
        if (!tmpfs_.empty()) {
            ::umount(tmpfs_.c_str());
        }
        Datenordner::TearDown();
    }

    std::string tmpfs_;
};

mode_t Modus(const fs::path& pfad) {
    struct stat status {};
    EXPECT_EQ(::lstat(pfad.c_str(), &status), 0) << pfad;
    return status.st_mode & 07777;
}

std::string Inhalt(const fs::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(datei), {}};
}

// The message of the fault that opening the folder gives, or "" where it opens.
std::string FehlerBeimOeffnen(const fs::path& ordner) {
    try {
        EXPECT_NE(OeffneSqliteSpeicher(ordner), nullptr);
    } catch (const SpeicherFehler& fehler) {
        return fehler.what();
    }
    return "";
}

class Umask {
public:
    explicit Umask(mode_t maske) : alt_(::umask(maske)) {}
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;
    ~Umask() { ::umask(alt_); }

private:
    mode_t alt_;
};

// Pupils' results are personal data: whatever the umask, the folder that the store makes is
// the owner's alone, and so are the database and the files that SQLite puts beside it.
TEST_F(Dateitest, KeepsItsFilesToTheOwner) {
    for (const mode_t maske : {mode_t{0}, mode_t{022}}) {
        SCOPED_TRACE(maske);
        fs::remove_all(daten_);
        const Umask umask(maske);
        const auto speicher = OeffneSqliteSpeicher(daten_);
        RichteEin(*speicher, "Frau Berg", "k7b", {"Anna"});
        EXPECT_EQ(Modus(daten_), 0700);
        for (const char* name : {"minurix.sqlite", "minurix.sqlite-wal", "minurix.sqlite-shm"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(Modus(daten_ / name), 0600);
        }
    }
}

// A file made or copied with wider rights gets the owner's alone again; a folder that is there
// keeps its own.
TEST_F(Dateitest, NarrowsTheModeOfAFileThatIsThere) {
    fs::create_directory(daten_);
    fs::permissions(daten_, fs::perms(0755));
    std::ofstream{Datei()};
    fs::permissions(Datei(), fs::perms(0664));
    EXPECT_NE(OeffneSqliteSpeicher(daten_), nullptr);
    EXPECT_EQ(Modus(Datei()), 0600);
    EXPECT_EQ(Modus(daten_), 0755);
}

// An empty file, as a first start leaves it, gets the schema; a database opened again keeps
// what it holds and its version.
TEST_F(Dateitest, MigratesAnEmptyFileAndOpensItAgainAsItIs) {
    fs::create_directory(daten_);
    std::ofstream{Datei()};
    const std::set<std::string> tabellen{"ereignis", "geraet",   "klasse", "lehrkraft",
                                         "plan",     "schueler", "sitzung"};
    testhilfe::Klassenzimmer zimmer;
    {
        const auto speicher = OeffneSqliteSpeicher(daten_);
        zimmer = RichteEin(*speicher, "Frau Berg", "k7b", {"Anna"});
        speicher->SpeichereEreignis(EreignisVon(zimmer.schueler[0], "e1", 1000), "MX1 a");
    }
    for (int mal = 0; mal < 2; ++mal) {
        SCOPED_TRACE(mal);
        const auto speicher = OeffneSqliteSpeicher(daten_);
        EXPECT_EQ(speicher->KlasseMitZugang("k7b")->id, zimmer.klasse.id);
        EXPECT_EQ(Ids(speicher->EreignisseDer(zimmer.klasse.id, 0)),
                  std::vector<std::string>{"e1"});
        EXPECT_EQ(speicher->PlanVon(zimmer.schueler[0].id), "MX1 a");

        Fremdzugriff fremd(Datei());
        EXPECT_EQ(fremd.Zahl("PRAGMA user_version"), sqlitespeicher::BekanntesSchema());
        EXPECT_EQ(fremd.Zahl("SELECT count(*) FROM sqlite_schema WHERE type = 'table'"),
                  static_cast<std::int64_t>(tabellen.size()));
        for (const std::string& tabelle : tabellen) {
            EXPECT_EQ(fremd.Zahl("SELECT count(*) FROM sqlite_schema WHERE type = 'table' "
                                 "AND name = '" +
                                 tabelle + "'"),
                      1)
                << tabelle;
        }
    }
}

// A database that a newer program has migrated further is not opened, and not touched.
TEST_F(Dateitest, RefusesTheDatabaseOfANewerProgram) {
    {
        const auto speicher = OeffneSqliteSpeicher(daten_);
        RichteEin(*speicher, "Frau Berg", "k7b", {"Anna"});
    }
    const int neuer = sqlitespeicher::BekanntesSchema() + 1;
    Fremdzugriff(Datei()).Fuehre("PRAGMA user_version = " + std::to_string(neuer));

    EXPECT_EQ(FehlerBeimOeffnen(daten_),
              "Die Datenbank \u201e" + Datei().string() + "\u201c hat das Schema " +
                  std::to_string(neuer) + ", dieses Programm kennt nur die Schemata 0 bis " +
                  std::to_string(neuer - 1) +
                  "; sie stammt wohl von einer neueren Fassung des Klassenraums. Sie bleibt "
                  "unver\u00e4ndert.");
    Fremdzugriff fremd(Datei());
    EXPECT_EQ(fremd.Zahl("PRAGMA user_version"), neuer);
    EXPECT_EQ(fremd.Zahl("SELECT count(*) FROM schueler"), 1);
}

// Whoever may write into the data folder could put a link there to a file of their choosing:
// the store opens its database and the files beside it only under their own paths, and leaves
// the links' targets alone.
TEST_F(Dateitest, RefusesALinkInPlaceOfItsFiles) {
    const fs::path anderswo = ordner_ / "anderswo";
    {
        const auto speicher = OeffneSqliteSpeicher(anderswo);
        RichteEin(*speicher, "Frau Berg", "k7b", {"Anna"});
    }
    const fs::path fremdeDatei = anderswo / "minurix.sqlite";
    struct Fall {
        const char* was;
        std::string name;
        fs::path ziel;
    };
    const Fall faelle[] = {
        {"the database linked to another database", "minurix.sqlite", fremdeDatei},
        {"the database linked to no file", "minurix.sqlite", ordner_ / "fehlt"},
        {"its log linked to no file", "minurix.sqlite-wal", ordner_ / "fehlt"},
        {"its shared memory linked to another file", "minurix.sqlite-shm", fremdeDatei},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        fs::remove_all(daten_);
        fs::create_directory(daten_);
        fs::create_symlink(fall.ziel, daten_ / fall.name);
        EXPECT_EQ(FehlerBeimOeffnen(daten_),
                  "Die Datenbank \u201e" + (daten_ / fall.name).string() +
                      "\u201c ist eine Verkn\u00fcpfung; der Klassenraum \u00f6ffnet seine "
                      "Datenbank nur unter ihrem eigenen Pfad.");
    }
    EXPECT_FALSE(fs::exists(ordner_ / "fehlt"));
    EXPECT_EQ(Modus(fremdeDatei), 0600);
    EXPECT_FALSE(fs::exists(anderswo / "minurix.sqlite-wal"));
    EXPECT_EQ(Fremdzugriff(fremdeDatei).Zahl("SELECT count(*) FROM schueler"), 1);
}

// A data folder given by a link, as where it was moved to another disk, is the folder that the
// link points to.
TEST_F(Dateitest, FollowsALinkToTheDataFolder) {
    const fs::path verweis = ordner_ / "verweis";
    fs::create_directory(daten_);
    fs::create_symlink(daten_, verweis);
    {
        const auto speicher = OeffneSqliteSpeicher(verweis);
        RichteEin(*speicher, "Frau Berg", "k7b", {"Anna"});
    }
    EXPECT_TRUE(fs::is_symlink(verweis));
    const auto klasse = OeffneSqliteSpeicher(daten_)->KlasseMitZugang("k7b");
    ASSERT_TRUE(klasse);
    EXPECT_EQ(klasse->name, "7b");
}

// What is no database is refused with a reason, and left as it is.
TEST_F(Dateitest, RefusesWhatIsNoDatabase) {
    fs::create_directory(daten_);
    const std::string text = "Dies ist keine Datenbank, sondern ein Brief an die Klasse.\n";
    std::ofstream(Datei(), std::ios::binary) << text;
    EXPECT_NE(FehlerBeimOeffnen(daten_), "");
    EXPECT_EQ(Inhalt(Datei()), text);

    fs::remove(Datei());
    fs::create_directory(Datei());
    EXPECT_NE(FehlerBeimOeffnen(daten_), "");

    const fs::path datei = ordner_ / "datei";
    std::ofstream{datei};
    EXPECT_EQ(FehlerBeimOeffnen(datei), "\u201e" + datei.string() + "\u201c ist kein Ordner.");
}

// While another program holds the write lock, a write waits a bounded time and then tells the
// store as busy, with nothing of it stored; reads and a start go on meanwhile.
TEST_F(Dateitest, TellsAWriteLockOfAnotherProgramAsBusy) {
    const auto speicher = OeffneSqliteSpeicher(daten_);
    const auto zimmer = RichteEin(*speicher, "Frau Berg", "k7b", {"Anna"});
    const auto& anna = zimmer.schueler[0];
    speicher->SpeichereEreignis(EreignisVon(anna, "e1", 1000), "MX1 a");
    {
        Fremdzugriff fremd(Datei());
        fremd.Fuehre("BEGIN IMMEDIATE");
        EXPECT_THROW(speicher->SpeichereEreignis(EreignisVon(anna, "e2", 2000), "MX1 b"),
                     SpeicherBelegt);
        EXPECT_THROW(speicher->LegeLehrkraftAn("Herr Kahn", "hash"), SpeicherBelegt);
        // A batch is refused whole, the resent event in it as much as the new ones.
        EXPECT_THROW(static_cast<void>(speicher->SpeichereEreignisse(
                         {{EreignisVon(anna, "e1", 2000), "MX1 x", 0},
                          {EreignisVon(anna, "e3", 2000), "MX1 c", 0}})),
                     SpeicherBelegt);
        EXPECT_EQ(Ids(speicher->EreignisseDer(zimmer.klasse.id, 0)),
                  std::vector<std::string>{"e1"});
        EXPECT_EQ(OeffneSqliteSpeicher(daten_)->PlanVon(anna.id), "MX1 a");
        fremd.Fuehre("ROLLBACK");
    }
    EXPECT_EQ(speicher->PlanVon(anna.id), "MX1 a");
    EXPECT_EQ(speicher->SpeichereEreignis(EreignisVon(anna, "e2", 2000), "MX1 b"), Einfuegung::Neu);
    EXPECT_TRUE(speicher->LegeLehrkraftAn("Herr Kahn", "hash"));
    EXPECT_EQ(Ids(speicher->EreignisseDer(zimmer.klasse.id, 0)),
              (std::vector<std::string>{"e1", "e2"}));
}

// A full disk tells the store as busy, so that the page sends its report again later; no part
// of the refused call stays, and once there is room again the same event is stored. The data
// folder is a small file system of its own, so that it fills up soon.
TEST_F(Dateitest, TellsAFullDiskAsBusyAndStoresNothingHalf) {
    const fs::path voll = ordner_ / "voll";
    fs::create_directory(voll);
    if (::mount("tmpfs", voll.c_str(), "tmpfs", 0, "size=1m") != 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    }
    tmpfs_ = voll.string();
    std::ofstream(voll / "platzhalter", std::ios::binary) << std::string(256 * 1024, 'x');

    const fs::path daten = voll / "daten";
    std::vector<std::string> gespeichert;
    testhilfe::Klassenzimmer zimmer;
    std::optional<klassenraum::Ereignis> abgewiesen;
    {
        const auto speicher = OeffneSqliteSpeicher(daten);
        zimmer = RichteEin(*speicher, "Frau Berg", "k7b", {"Anna"});
        const auto& anna = zimmer.schueler[0];
        for (int i = 0; i < 1000 && !abgewiesen; ++i) {
            auto ereignis = EreignisVon(anna, "e" + std::to_string(i), i);
            ereignis.bericht += std::string(3000, ' ');
            try {
                ASSERT_EQ(speicher->SpeichereEreignis(ereignis, "plan " + ereignis.id),
                          Einfuegung::Neu);
                gespeichert.push_back(ereignis.id);
            } catch (const SpeicherBelegt&) {
                abgewiesen = ereignis;
            }
        }
        ASSERT_TRUE(abgewiesen) << "the disk never filled up";
        ASSERT_FALSE(gespeichert.empty());
        EXPECT_EQ(Ids(speicher->EreignisseDer(zimmer.klasse.id, 0)), gespeichert);
        EXPECT_EQ(speicher->PlanVon(anna.id), "plan " + gespeichert.back());

        fs::remove(voll / "platzhalter");
        EXPECT_EQ(speicher->SpeichereEreignis(*abgewiesen, "plan " + abgewiesen->id),
                  Einfuegung::Neu);
        gespeichert.push_back(abgewiesen->id);
    }
    const auto speicher = OeffneSqliteSpeicher(daten);
    EXPECT_EQ(Ids(speicher->EreignisseDer(zimmer.klasse.id, 0)), gespeichert);
    EXPECT_EQ(speicher->PlanVon(zimmer.schueler[0].id), "plan " + gespeichert.back());
}

} // namespace
} // namespace minurix

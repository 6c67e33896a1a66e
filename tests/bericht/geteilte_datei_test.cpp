// SPDX-License-Identifier: GPL-3.0-or-later
// The shared file while a game waits for its lock: what the holder of the lock does to the file
// in that time, and a file that the game would create where others write.
#include "bericht/berichtsdatei.h"

#include "tests/bericht/arbeitsordner.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

namespace minurix {
namespace {

namespace fs = std::filesystem;

constexpr const char* anfang = "ANFANG\r\n";
constexpr const char* satz = "satz\r\n";

class WartendeBerichtsdatei : public testhilfe::Arbeitsordner {};

using testhilfe::Inhalt;
using testhilfe::Schreibe;

// How many descriptors of this process name the file: the appender's is there once it has
// opened the file and waits for the lock.
int Offen(const struct stat& datei) {
    int anzahl = 0;
    for (const auto& eintrag : fs::directory_iterator("/proc/self/fd")) {
        struct stat status {};
        if (::stat(eintrag.path().c_str(), &status) == 0 && status.st_dev == datei.st_dev &&
            status.st_ino == datei.st_ino) {
            ++anzahl;
        }
    }
    return anzahl;
}

// The teacher's script holds the lock while it rotates the file, or an editor saves over it,
// while a game waits for the lock: the record goes to the file that the path names once the
// lock is granted, never to the one set aside or removed.
TEST_F(WartendeBerichtsdatei, TheFileReplacedWhileTheGameWaitsForTheLockGetsTheRecord) {
    struct Fall {
        const char* name;
        std::function<void(const std::string&)> dazwischen;
        std::string nachher;
    };
    const std::string alt = std::string(anfang) + "alt\r\n";
    const Fall faelle[] = {
        {"moved aside and copied back",
         [](const std::string& pfad) {
             fs::rename(pfad, pfad + ".alt");
             fs::copy_file(pfad + ".alt", pfad);
         },
         alt + satz},
        {"removed and made anew empty",
         [](const std::string& pfad) {
             fs::remove(pfad);
             Schreibe(pfad, "");
         },
         std::string(anfang) + satz},
        {"removed", [](const std::string& pfad) { fs::remove(pfad); }, std::string(anfang) + satz},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const std::string pfad = Pfad(fall.name);
        Schreibe(pfad, alt);
        const int halter = ::open(pfad.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(halter, 0);
        ASSERT_EQ(::flock(halter, LOCK_EX), 0);
        struct stat vorher {};
        ASSERT_EQ(::fstat(halter, &vorher), 0);

        auto anhaengen =
            std::async(std::launch::async, [&] { return HaengeAn(pfad, anfang, satz); });
        // Waits until the game has opened the file; it cannot write before the lock is let go.
        while (Offen(vorher) < 2) {
            ASSERT_EQ(anhaengen.wait_for(std::chrono::milliseconds(1)), std::future_status::timeout)
                << "the record was appended while the lock was held";
        }
        fall.dazwischen(pfad);
        ::close(halter);

        const Anhaengen angehaengt = anhaengen.get();
        EXPECT_EQ(angehaengt.fehler, std::nullopt);
        EXPECT_EQ(angehaengt.warnung, std::nullopt);
        EXPECT_EQ(Inhalt(pfad), fall.nachher);
        if (fs::exists(pfad + ".alt")) {
            EXPECT_EQ(Inhalt(pfad + ".alt"), alt);
        }
    }
}

// A missing file is not created in a folder that others may write: it would be this user's
// alone, with the umask's mode, and every other pupil's game would be turned away from it.
TEST_F(WartendeBerichtsdatei, AMissingFileIsCreatedOnlyWhereNoOneElseWrites) {
    struct Fall {
        const char* name;
        mode_t modus;
        bool fremdeGruppe;
        bool angelegt;
    };
    const Fall faelle[] = {
        {"the user's own folder", 0755, false, true},
        {"writable for the user's own group", 0775, false, true},
        {"writable for all, with the sticky bit", 01777, false, false},
        {"writable for all", 0777, false, false},
        {"writable for another group", 0770, true, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const fs::path ordner = ordner_ / std::to_string(fall.modus);
        fs::create_directory(ordner);
        ASSERT_EQ(::chmod(ordner.c_str(), fall.modus), 0);
        if (fall.fremdeGruppe && ::chown(ordner.c_str(), -1, ::getegid() + 1) != 0) {
            // Only root may give a folder a group that it is not in.
            continue;
        }
        const std::string pfad = (ordner / "ergebnisse.csv").string();
        const std::string meldung =
            "Die Berichtsdatei \u201e" + pfad +
            "\u201c gibt es nicht. In einem Ordner, in den auch andere schreiben, legt das "
            "Spiel sie nicht an, denn sie geh\u00f6rte dann diesem Benutzer allein; die "
            "Lehrkraft legt sie an, etwa mit \u201einstall -m 666 /dev/null " +
            pfad + "\u201c.";
        const std::optional<std::string> erwartet =
            fall.angelegt ? std::nullopt : std::optional(meldung);
        EXPECT_EQ(PruefeBerichtsdatei(pfad), erwartet);
        EXPECT_EQ(HaengeAn(pfad, anfang, satz).fehler, erwartet);
        EXPECT_EQ(fs::exists(pfad), fall.angelegt);

        // A file that the teacher has put there is written, wherever it lies.
        fs::remove(pfad);
        Schreibe(pfad, "");
        EXPECT_EQ(HaengeAn(pfad, anfang, satz).fehler, std::nullopt);
        EXPECT_EQ(Inhalt(pfad), std::string(anfang) + satz);
    }
}

} // namespace
} // namespace minurix

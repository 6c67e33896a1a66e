// SPDX-License-Identifier: GPL-3.0-or-later
#include "datenordner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace minurix {
namespace {

namespace fs = std::filesystem;

// The writer program, which is built beside the tests.
fs::path Schreiber() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "sqlitespeicher_schreiber";
}

// A program started with its standard output into a pipe that the test reads line by line.
class Kind {
public:
    Kind(const std::vector<std::string>& aufruf, const std::vector<std::string>& umgebung) {
        int rohr[2];
        EXPECT_EQ(::pipe2(rohr, O_CLOEXEC), 0);
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_adddup2(&aktionen, rohr[1], STDOUT_FILENO);
        std::vector<char*> argv;
        for (const std::string& teil : aufruf) {
            argv.push_back(const_cast<char*>(teil.c_str()));
        }
        argv.push_back(nullptr);
        // The environment, with the entries of umgebung in place of those of their names.
        std::vector<char*> envp;
        for (char** eintrag = environ; *eintrag != nullptr; ++eintrag) {
            const std::string_view alt(*eintrag);
            const auto name = alt.substr(0, alt.find('=') + 1);
            if (std::none_of(umgebung.begin(), umgebung.end(),
                             [name](const std::string& neu) { return neu.starts_with(name); })) {
                envp.push_back(*eintrag);
            }
        }
        for (const std::string& eintrag : umgebung) {
            envp.push_back(const_cast<char*>(eintrag.c_str()));
        }
        envp.push_back(nullptr);
        EXPECT_EQ(::posix_spawnp(&pid_, argv[0], &aktionen, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&aktionen);
        ::close(rohr[1]);
        aus_ = rohr[0];
    }
    Kind(const Kind&) = delete;
    Kind& operator=(const Kind&) = delete;
    ~Kind() {
        ::close(aus_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Warte();
        }
    }

    // The next whole line without its end, or false once the output has ended.
    bool Zeile(std::string& zeile) {
        for (;;) {
            if (const auto ende = puffer_.find('\n'); ende != std::string::npos) {
                zeile = puffer_.substr(0, ende);
                puffer_.erase(0, ende + 1);
                return true;
            }
            char block[4096];
            const ssize_t gelesen = ::read(aus_, block, sizeof block);
            if (gelesen <= 0) {
                return false;
            }
            puffer_.append(block, static_cast<std::size_t>(gelesen));
        }
    }

    void Toete() { ::kill(pid_, SIGKILL); }

    // The status that waitpid gives.
    int Warte() {
        int status = 0;
        EXPECT_EQ(::waitpid(pid_, &status, 0), pid_);
        pid_ = 0;
        return status;
    }

private:
    pid_t pid_ = 0;
    int aus_ = -1;
    std::string puffer_;
};

class Dauertest : public testhilfe::Datenordner {};

// A writer killed right after it has acknowledged an event, while it stores the next, loses
// none that it acknowledged: the server answers a report only once its call has returned, and
// the page then drops it from its queue. Each round kills it after another number of events,
// and the next round starts on the file that the killed one left.
TEST_F(Dauertest, AKilledWriterKeepsEveryEventItAcknowledged) {
    std::set<std::string> quittiert;
    int runde = 0;
    for (const int nach : {1, 2, 5, 13, 40}) {
        SCOPED_TRACE(nach);
        const std::string praefix = std::to_string(runde++) + "-";
        {
            Kind schreiber({Schreiber().string(), daten_.string(), praefix, "1000000"}, {});
            std::string id;
            int gelesen = 0;
            while (gelesen < nach && schreiber.Zeile(id)) {
                quittiert.insert(id);
                ++gelesen;
            }
            schreiber.Toete();
            // What it acknowledged before it died counts too.
            while (schreiber.Zeile(id)) {
                quittiert.insert(id);
            }
            const int status = schreiber.Warte();
            ASSERT_EQ(gelesen, nach);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        }

        const auto speicher = OeffneSqliteSpeicher(daten_);
        const auto lehrkraft = speicher->LehrkraftNamens("Frau Berg");
        ASSERT_TRUE(lehrkraft);
        const auto klassen = speicher->KlassenVon(lehrkraft->id);
        ASSERT_EQ(klassen.size(), 1U);
        const auto ereignisse = speicher->EreignisseDer(klassen[0].id, 0);
        std::map<std::string, int> gezaehlt;
        for (const auto& ereignis : ereignisse) {
            ++gezaehlt[ereignis.id];
            EXPECT_EQ(ereignis.bericht, "{\"id\":\"" + ereignis.id + "\"}");
        }
        for (const std::string& id : quittiert) {
            EXPECT_EQ(gezaehlt[id], 1) << id;
        }
        // The plan and its event are stored together: the plan is that of the last event.
        ASSERT_FALSE(ereignisse.empty());
        EXPECT_EQ(speicher->PlanVon(ereignisse.back().schueler), "plan " + ereignisse.back().id);
    }
}

// One system call of the writer as strace shows it with its descriptors' paths: the call, the
// descriptor and the path.
struct Aufruf {
    std::string name;
    int fd = -1;
    std::string pfad;
};

std::vector<Aufruf> Aufrufe(const fs::path& protokoll) {
    static const std::regex zeile(R"(^(?:\d+ +)?(\w+)\((\d+)<([^>]*)>)");
    std::vector<Aufruf> aufrufe;
    std::ifstream datei(protokoll);
    std::string text;
    while (std::getline(datei, text)) {
        std::smatch teile;
        if (std::regex_search(text, teile, zeile)) {
            aufrufe.push_back(Aufruf{teile[1], std::stoi(teile[2]), teile[3]});
        }
    }
    return aufrufe;
}

// Two stores of one file, for two threads: each sees what the other wrote, and the file stays in
// use for other programs meanwhile: one that opens it, writes and closes it does not take it for
// unused and remove the log from under the stores.
TEST_F(Dauertest, TwoStoresOfOneFileKeepItInUse) {
    const auto [leser, schreiber] = OeffneSqliteSpeicherZweimal(daten_);
    const auto zimmer = testhilfe::RichteEin(*leser, "Frau Berg", "k7b", {"Anna"});
    const auto& anna = zimmer.schueler[0];
    EXPECT_EQ(schreiber->SpeichereEreignis(testhilfe::EreignisVon(anna, "e1", 1000), "MX1 a"),
              klassenraum::Einfuegung::Neu);
    EXPECT_EQ(leser->PlanVon(anna.id), "MX1 a");
    {
        Kind anderes({Schreiber().string(), daten_.string(), "f", "1"}, {});
        std::string id;
        EXPECT_TRUE(anderes.Zeile(id));
        EXPECT_EQ(anderes.Warte(), 0);
    }
    EXPECT_TRUE(fs::exists(Datei().string() + "-wal"));
    EXPECT_EQ(schreiber->SpeichereEreignis(testhilfe::EreignisVon(anna, "e2", 2000), "MX1 b"),
              klassenraum::Einfuegung::Neu);
    EXPECT_EQ(testhilfe::Ids(leser->EreignisseDer(zimmer.klasse.id, 0)),
              (std::vector<std::string>{"e1", "f0", "e2"}));
}

// A power cut loses what is in the page cache: an event is durable when it is acknowledged
// only if SQLite's log was synced after its write and before the acknowledgement. In WAL mode
// synchronous=NORMAL syncs at checkpoints only; FULL syncs at every commit. The writer runs
// under strace, which shows each write and sync of the log and each acknowledgement.
TEST_F(Dauertest, SyncsTheLogOfEveryEventBeforeItIsAcknowledged) {
    if (std::system("command -v strace >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "strace is missing";
    }
    const fs::path protokoll = ordner_ / "strace.txt";
    constexpr int anzahl = 20;
    // LeakSanitizer cannot look at a program that strace traces already.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptionen =
        "ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") + ":detect_leaks=0";
    int quittungen = 0;
    {
        Kind strace({"strace", "-f", "-qq", "-y", "-e", "trace=write,pwrite64,fsync,fdatasync",
                     "-o", protokoll.string(), Schreiber().string(), daten_.string(), "e",
                     std::to_string(anzahl)},
                    {asanOptionen});
        std::string id;
        while (strace.Zeile(id)) {
            ++quittungen;
        }
        const int status = strace.Warte();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    ASSERT_EQ(quittungen, anzahl);

    const std::string log = (daten_ / "minurix.sqlite-wal").string();
    int gezaehlt = 0;
    bool geschrieben = false;   // the log was written since the last acknowledgement
    bool ungesynct = false;     // and not synced since its last write
    bool inEreignissen = false; // past the first acknowledgement, which follows the class's setup
    for (const Aufruf& aufruf : Aufrufe(protokoll)) {
        if (aufruf.name == "write" && aufruf.fd == STDOUT_FILENO) {
            SCOPED_TRACE(gezaehlt);
            if (inEreignissen) {
                EXPECT_TRUE(geschrieben) << "an event acknowledged without a write of the log";
            }
            EXPECT_FALSE(ungesynct) << "an event acknowledged before the log was synced";
            geschrieben = false;
            inEreignissen = true;
            ++gezaehlt;
        } else if (aufruf.pfad == log) {
            if (aufruf.name == "pwrite64" || aufruf.name == "write") {
                geschrieben = true;
                ungesynct = true;
            } else {
                ungesynct = false;
            }
        }
    }
    EXPECT_EQ(gezaehlt, anzahl);
}

} // namespace
} // namespace minurix

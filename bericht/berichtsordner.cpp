// SPDX-License-Identifier: GPL-3.0-or-later
#include "berichtsordner.h"

#include "anfuehrung.h"
#include "ordnerzugang.h"
#include "ortszeit.h"
#include "schreibfehler.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <string_view>

namespace minurix {

namespace {

// Owner reads and writes, the folder's group reads.
constexpr mode_t satzmodus = 0640;

// Other names tried where the record's own is taken: "…-2.csv" up to this number.
constexpr int weitereNamen = 99;

std::string Namensteil(std::string teil) {
    std::replace(teil.begin(), teil.end(), '/', '_');
    if (teil.empty() || teil.front() == '.') {
        teil.insert(teil.begin(), '_');
    }
    return teil;
}

std::string OrdnerFehler(const std::string& ordner, int fehler) {
    const std::string name = InAnfuehrung(ordner);
    switch (fehler) {
    case ENOENT:
        return "Den Ordner " + name + " f\u00fcr die Berichte gibt es nicht.";
    case ENOTDIR:
        return name + " ist kein Ordner.";
    case ELOOP:
        return "Der Ordner " + name +
               " f\u00fcr die Berichte ist eine Verkn\u00fcpfung; das Spiel schreibt nur unter "
               "dem eigenen Pfad des Ordners.";
    case EACCES:
    case EPERM:
        return "In den Ordner " + name +
               " darf dieses Spiel nicht schreiben: es fehlt die Berechtigung.";
    case EROFS:
        return "Der Ordner " + name + " liegt auf einem schreibgesch\u00fctzten Laufwerk.";
    default:
        return "In den Ordner " + name +
               " l\u00e4sst sich nicht schreiben: " + std::strerror(fehler) + ".";
    }
}

// All of text, in as many writes as the drive takes; false with errno set where one fails. A
// write that takes nothing is a full drive.
bool SchreibeGanz(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t geschrieben = ::write(fd, text.data(), text.size());
        if (geschrieben < 0 && errno == EINTR) {
            continue;
        }
        if (geschrieben <= 0) {
            if (geschrieben == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(geschrieben));
    }
    return true;
}

// The name with a number before its ".csv": 1 is the name itself.
std::string Nummeriert(const std::string& name, int nummer) {
    if (nummer == 1) {
        return name;
    }
    const std::size_t punkt = name.rfind(".csv");
    return name.substr(0, punkt) + "-" + std::to_string(nummer) + name.substr(punkt);
}

// Gives the written file its final name, never in place of another's: 0, or errno. A file system
// that cannot rename without replacing (EINVAL) renames as usual; the name is one of its own.
int BenenneUm(int ordner, const std::string& vorlaeufig, const std::string& name) {
    for (int nummer = 1; nummer <= weitereNamen; ++nummer) {
        const std::string ziel = Nummeriert(name, nummer);
        if (::renameat2(ordner, vorlaeufig.c_str(), ordner, ziel.c_str(), RENAME_NOREPLACE) == 0) {
            return 0;
        }
        if (errno == EINVAL) {
            return ::renameat(ordner, vorlaeufig.c_str(), ordner, ziel.c_str()) == 0 ? 0 : errno;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

// A new file of the folder under the name "anfang" and six random letters and digits, as
// mkostemp makes one, but in the folder's descriptor: open for writing, and never a file that
// was there, nor one through a link. Its name in name; -1 with errno where none can be made.
int LegeVorlaeufigAn(int ordner, const std::string& anfang, std::string& name) {
    constexpr std::string_view zeichen =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device zufall;
    std::uniform_int_distribution<std::size_t> wahl(0, zeichen.size() - 1);
    for (int versuch = 0; versuch < 100; ++versuch) {
        name = anfang;
        for (int i = 0; i < 6; ++i) {
            name += zeichen[wahl(zufall)];
        }
        const int fd = ::openat(ordner, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

} // namespace

bool IstBerichtsordner(const std::string& pfad) {
    struct stat status {};
    return !pfad.empty() &&
           (pfad.back() == '/' || (::stat(pfad.c_str(), &status) == 0 && S_ISDIR(status.st_mode)));
}

std::optional<std::string> PruefeBerichtsordner(const std::string& ordner) {
    const int fd = OeffneOrdner(ordner, O_PATH);
    if (fd < 0) {
        return OrdnerFehler(ordner, errno);
    }
    // Its name begins with a dot, as every file does that is not yet a record.
    std::string probe;
    const int probeFd = LegeVorlaeufigAn(fd, ".minurix-probe-", probe);
    const int probeFehler = errno;
    if (probeFd >= 0) {
        ::close(probeFd);
        ::unlinkat(fd, probe.c_str(), 0);
    }
    ::close(fd);
    if (probeFd < 0) {
        return OrdnerFehler(ordner, probeFehler);
    }
    return std::nullopt;
}

std::string Satzname(const std::string& anmeldename, const std::string& rechner, std::time_t beginn,
                     long prozess) {
    std::string zeit = IsoZeit(Ortszeit(beginn));
    // A colon is no part of a file name on the shares of other systems.
    zeit.erase(std::remove(zeit.begin(), zeit.end(), ':'), zeit.end());
    return Namensteil(anmeldename) + "_" + Namensteil(rechner) + "_" + zeit + "_" +
           std::to_string(prozess) + ".csv";
}

std::optional<std::string> LegeAb(const std::string& ordner, const std::string& name,
                                  std::string_view inhalt) {
    const int ordnerFd = OeffneOrdner(ordner, O_PATH);
    if (ordnerFd < 0) {
        return errno == ELOOP ? OrdnerFehler(ordner, ELOOP) : SchreibFehler(ordner, errno);
    }
    std::string vorlaeufig;
    const int fd = LegeVorlaeufigAn(ordnerFd, "." + name + ".", vorlaeufig);
    if (fd < 0) {
        const int fehler = errno;
        ::close(ordnerFd);
        return SchreibFehler(ordner, fehler);
    }
    int fehler = 0;
    // The umask may have taken the group's read away, or left others theirs.
    if (::fchmod(fd, satzmodus) != 0 || !SchreibeGanz(fd, inhalt) || ::fsync(fd) != 0) {
        fehler = errno;
    }
    if (::close(fd) != 0 && fehler == 0) {
        fehler = errno;
    }
    if (fehler == 0) {
        fehler = BenenneUm(ordnerFd, vorlaeufig, name);
    }
    if (fehler != 0) {
        ::unlinkat(ordnerFd, vorlaeufig.c_str(), 0);
    }
    ::close(ordnerFd);
    if (fehler != 0) {
        return SchreibFehler(ordner, fehler);
    }
    return std::nullopt;
}

} // namespace minurix

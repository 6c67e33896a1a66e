// SPDX-License-Identifier: GPL-3.0-or-later
#include "berichtsordner.h"

#include "anfuehrung.h"
#include "ortszeit.h"
#include "schreibfehler.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace minurix {

namespace {

// Owner reads and writes, the folder's group reads.
constexpr mode_t satzmodus = 0640;

// Other names tried where the record's own is taken: "…-2.csv" up to this number.
constexpr int weitereNamen = 99;

std::string Im(const std::string& ordner, const std::string& name) {
    return !ordner.empty() && ordner.back() == '/' ? ordner + name : ordner + "/" + name;
}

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
int BenenneUm(const std::string& vorlaeufig, const std::string& ordner, const std::string& name) {
    for (int nummer = 1; nummer <= weitereNamen; ++nummer) {
        const std::string ziel = Im(ordner, Nummeriert(name, nummer));
        if (::renameat2(AT_FDCWD, vorlaeufig.c_str(), AT_FDCWD, ziel.c_str(), RENAME_NOREPLACE) ==
            0) {
            return 0;
        }
        if (errno == EINVAL) {
            return ::rename(vorlaeufig.c_str(), ziel.c_str()) == 0 ? 0 : errno;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

} // namespace

bool IstBerichtsordner(const std::string& pfad) {
    struct stat status {};
    return !pfad.empty() &&
           (pfad.back() == '/' || (::stat(pfad.c_str(), &status) == 0 && S_ISDIR(status.st_mode)));
}

std::optional<std::string> PruefeBerichtsordner(const std::string& ordner) {
    struct stat status {};
    if (::stat(ordner.c_str(), &status) != 0) {
        return OrdnerFehler(ordner, errno);
    }
    if (!S_ISDIR(status.st_mode)) {
        return OrdnerFehler(ordner, ENOTDIR);
    }
    // Its name begins with a dot, as every file does that is not yet a record.
    std::string probe = Im(ordner, ".minurix-probe-XXXXXX");
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) {
        return OrdnerFehler(ordner, errno);
    }
    ::close(fd);
    ::unlink(probe.c_str());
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
    std::string vorlaeufig = Im(ordner, "." + name + ".XXXXXX");
    const int fd = ::mkostemp(vorlaeufig.data(), O_CLOEXEC);
    if (fd < 0) {
        return SchreibFehler(ordner, errno);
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
        fehler = BenenneUm(vorlaeufig, ordner, name);
    }
    if (fehler != 0) {
        ::unlink(vorlaeufig.c_str());
        return SchreibFehler(ordner, fehler);
    }
    return std::nullopt;
}

} // namespace minurix

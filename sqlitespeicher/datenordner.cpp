// SPDX-License-Identifier: GPL-3.0-or-later
#include "datenordner.h"

#include "klassenraum/speicher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace minurix::sqlitespeicher {

namespace {

constexpr mode_t ordnermodus = 0700;
constexpr mode_t dateimodus = 0600;

std::string InAnfuehrung(const std::filesystem::path& pfad) {
    return "\u201e" + pfad.string() + "\u201c";
}

[[noreturn]] void WirfDateifehler(const std::filesystem::path& ordner,
                                  const std::filesystem::path& datei, int fehler) {
    switch (fehler) {
    case ELOOP:
        throw klassenraum::SpeicherFehler(
            "Die Datenbank " + InAnfuehrung(datei) +
            " ist eine Verkn\u00fcpfung; der Klassenraum \u00f6ffnet seine Datenbank nur unter "
            "ihrem eigenen Pfad.");
    case ENOENT:
        throw klassenraum::SpeicherFehler("Den Ordner " + InAnfuehrung(ordner.parent_path()) +
                                          " f\u00fcr den Datenordner gibt es nicht.");
    case ENOTDIR:
        throw klassenraum::SpeicherFehler(InAnfuehrung(ordner) + " ist kein Ordner.");
    default:
        throw klassenraum::SpeicherFehler(
            "Die Datenbank " + InAnfuehrung(datei) +
            " l\u00e4sst sich nicht \u00f6ffnen: " + std::strerror(fehler) + ".");
    }
}

} // namespace

std::filesystem::path BereiteDatenbankdatei(const std::filesystem::path& angegeben) {
    if (::mkdir(angegeben.c_str(), ordnermodus) != 0 && errno != EEXIST) {
        if (errno == ENOENT) {
            WirfDateifehler(angegeben, angegeben / datenbankName, errno);
        }
        throw klassenraum::SpeicherFehler(
            "Der Datenordner " + InAnfuehrung(angegeben) +
            " l\u00e4sst sich nicht anlegen: " + std::strerror(errno) + ".");
    }
    // SQLite refuses a link anywhere in the path it opens. A data folder given by a link, as
    // where it was moved to another disk, is taken by its own path, once, at the start.
    std::error_code fehlercode;
    const std::filesystem::path ordner = std::filesystem::canonical(angegeben, fehlercode);
    if (fehlercode) {
        throw klassenraum::SpeicherFehler(
            "Der Datenordner " + InAnfuehrung(angegeben) +
            " l\u00e4sst sich nicht \u00f6ffnen: " + fehlercode.message() + ".");
    }
    const std::filesystem::path datei = ordner / datenbankName;
    // SQLite opens its log and shared memory beside the file without following a link too, but
    // tells it only as a file that it cannot open.
    for (const char* anhang : {"-wal", "-shm"}) {
        const std::filesystem::path neben = datei.string() + anhang;
        struct stat status {};
        if (::lstat(neben.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
            WirfDateifehler(ordner, neben, ELOOP);
        }
    }
    // O_NONBLOCK, so that a pipe in place of the file does not hang the start.
    const int fd =
        ::open(datei.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
               dateimodus);
    if (fd < 0) {
        WirfDateifehler(ordner, datei, errno);
    }
    struct stat status {};
    std::string fehler;
    if (::fstat(fd, &status) != 0) {
        fehler = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        fehler = "es ist keine gew\u00f6hnliche Datei";
    } else if ((status.st_mode & 07777) != dateimodus && ::fchmod(fd, dateimodus) != 0) {
        // Also a file of the umask's making, or of a copy, gets the mode again.
        fehler =
            std::string("ihre Rechte lassen sich nicht auf 0600 setzen: ") + std::strerror(errno);
    }
    ::close(fd);
    if (!fehler.empty()) {
        throw klassenraum::SpeicherFehler("Die Datenbank " + InAnfuehrung(datei) +
                                          " l\u00e4sst sich nicht \u00f6ffnen: " + fehler + ".");
    }
    return datei;
}

} // namespace minurix::sqlitespeicher

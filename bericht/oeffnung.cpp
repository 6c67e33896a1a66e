// SPDX-License-Identifier: GPL-3.0-or-later
#include "oeffnung.h"

#include "anfuehrung.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace minurix {

namespace {

// Not blocking: a named pipe without a reader would otherwise hold the program forever. Never
// through a link: in a folder where the pupils write, a pupil could make the file's name a link
// to a file of the teacher's before the file is there, and every game would append to it.
constexpr int art = O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;

std::string Ordner(const std::string& pfad) {
    const std::string ordner = std::filesystem::path(pfad).parent_path().string();
    return ordner.empty() ? "." : ordner;
}

// Whether the path's last part is a link, as O_NOFOLLOW refuses it; ELOOP may also be a loop of
// links further up.
bool IstVerknuepfung(const std::string& pfad) {
    struct stat status {};
    return ::lstat(pfad.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

std::string OeffnungsFehler(const std::string& pfad, int fehler) {
    const std::string datei = "Die Berichtsdatei " + InAnfuehrung(pfad);
    switch (fehler) {
    case ENOENT:
        return "Den Ordner " + InAnfuehrung(Ordner(pfad)) +
               " f\u00fcr die Berichtsdatei gibt es nicht.";
    case ENOTDIR:
        return datei + " liegt nicht in einem Ordner: ein Teil des Pfads ist eine Datei.";
    case EACCES:
    case EPERM:
        return datei + " darf nicht beschrieben werden: es fehlt die Berechtigung.";
    case EROFS:
        return datei + " liegt auf einem schreibgesch\u00fctzten Laufwerk.";
    case EISDIR:
        return datei + " ist ein Ordner, keine Datei.";
    case ELOOP:
        if (IstVerknuepfung(pfad)) {
            return datei +
                   " ist eine Verkn\u00fcpfung; das Spiel schreibt nur unter dem eigenen Pfad "
                   "der Datei.";
        }
        return datei + " l\u00e4sst sich nicht \u00f6ffnen: " + std::strerror(fehler) + ".";
    default:
        return datei + " l\u00e4sst sich nicht \u00f6ffnen: " + std::strerror(fehler) + ".";
    }
}

// Whether users other than this one may add files to the folder: all users, or a group that is
// not this user's own. A file made there would be this user's, with the umask's mode (0644 on
// Debian): every other user's game would be turned away from it, and in a folder with the sticky
// bit no one but this user and the folder's owner could remove it.
bool AndereSchreiben(const std::string& ordner) {
    struct stat status {};
    return ::stat(ordner.c_str(), &status) == 0 &&
           ((status.st_mode & S_IWOTH) != 0 ||
            ((status.st_mode & S_IWGRP) != 0 && status.st_gid != ::getegid()));
}

std::string NichtAngelegt(const std::string& pfad) {
    return "Die Berichtsdatei " + InAnfuehrung(pfad) +
           " gibt es nicht. In einem Ordner, in den auch andere schreiben, legt das Spiel sie "
           "nicht an, denn sie geh\u00f6rte dann diesem Benutzer allein; die Lehrkraft legt sie "
           "an, etwa mit " +
           InAnfuehrung("install -m 666 /dev/null " + pfad) + ".";
}

// A file that is there, never created: in a class folder with the sticky bit the kernel refuses
// O_CREAT on a file of another owner (fs.protected_regular), though the file may be written.
int OeffneVorhandene(const std::string& pfad, bool& lesbar) {
    lesbar = true;
    int fd = ::open(pfad.c_str(), O_RDWR | art);
    if (fd < 0 && errno == EACCES) {
        lesbar = false;
        fd = ::open(pfad.c_str(), O_WRONLY | art);
    }
    return fd;
}

} // namespace

std::variant<OffeneBerichtsdatei, std::string>
OffeneBerichtsdatei::Oeffne(const std::string& pfad) {
    if (pfad.empty()) {
        return std::string("Der Name der Berichtsdatei ist leer.");
    }
    bool lesbar = true;
    int fd = OeffneVorhandene(pfad, lesbar);
    if (fd < 0 && errno == ENOENT) {
        if (AndereSchreiben(Ordner(pfad))) {
            return NichtAngelegt(pfad);
        }
        // Whoever creates the file may read it back.
        lesbar = true;
        fd = ::open(pfad.c_str(), O_RDWR | O_CREAT | O_EXCL | art, 0666);
        if (fd < 0 && errno == EEXIST) {
            // Another machine of the class has just created it. A link to nowhere, which O_EXCL
            // does not follow either, was refused above as any link is.
            fd = OeffneVorhandene(pfad, lesbar);
        }
    }
    if (fd < 0) {
        return OeffnungsFehler(pfad, errno);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !(S_ISREG(status.st_mode) || S_ISCHR(status.st_mode))) {
        ::close(fd);
        return "Die Berichtsdatei " + InAnfuehrung(pfad) + " ist keine gew\u00f6hnliche Datei.";
    }
    return OffeneBerichtsdatei(fd, lesbar);
}

OffeneBerichtsdatei::OffeneBerichtsdatei(int fd, bool lesbar) : fd_(fd), lesbar_(lesbar) {}

OffeneBerichtsdatei::OffeneBerichtsdatei(OffeneBerichtsdatei&& andere) noexcept
    : fd_(std::exchange(andere.fd_, -1)), lesbar_(andere.lesbar_) {}

OffeneBerichtsdatei::~OffeneBerichtsdatei() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int OffeneBerichtsdatei::Schliesse() {
    // A device such as /dev/null cannot be synced, and has nothing to lose by it.
    int fehler = ::fsync(fd_) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
    // The descriptor is gone after close whatever it reports, so close is never tried again.
    if (::close(std::exchange(fd_, -1)) != 0 && fehler == 0) {
        fehler = errno;
    }
    return fehler;
}

} // namespace minurix

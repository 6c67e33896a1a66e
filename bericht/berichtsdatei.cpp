// SPDX-License-Identifier: GPL-3.0-or-later
#include "berichtsdatei.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace minurix {

namespace {

std::string InAnfuehrung(const std::string& text) {
    return "\u201e" + text + "\u201c";
}

std::string Ordner(const std::string& pfad) {
    const std::string ordner = std::filesystem::path(pfad).parent_path().string();
    return ordner.empty() ? "." : ordner;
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
    default:
        return datei + " l\u00e4sst sich nicht \u00f6ffnen: " + std::strerror(fehler) + ".";
    }
}

std::string SchreibFehler(const std::string& pfad, int fehler) {
    const std::string anfang =
        "Das Ergebnis dieses Spiels lie\u00df sich nicht in " + InAnfuehrung(pfad) + " schreiben: ";
    if (fehler == ENOSPC || fehler == EDQUOT) {
        return anfang + "auf dem Laufwerk ist kein Platz mehr.";
    }
    return anfang + std::strerror(fehler) + ".";
}

// A write that the kernel cut short by a signal is tried again; the lock stays held throughout.
ssize_t Schreibe(int fd, std::string_view text) {
    ssize_t geschrieben = 0;
    do {
        geschrieben = ::write(fd, text.data(), text.size());
    } while (geschrieben < 0 && errno == EINTR);
    return geschrieben;
}

// Releases the lock however the append ends.
class Sperre {
public:
    explicit Sperre(int fd) : fd_(fd) {
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;
    ~Sperre() { ::flock(fd_, LOCK_UN); }

private:
    int fd_;
};

} // namespace

std::variant<Berichtsdatei, std::string> Berichtsdatei::Oeffne(const std::string& pfad) {
    if (pfad.empty()) {
        return std::string("Der Name der Berichtsdatei ist leer.");
    }
    // Not blocking: a named pipe without a reader would otherwise hold the start-up forever.
    constexpr int art = O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    bool lesbar = true;
    int fd = ::open(pfad.c_str(), O_RDWR | art, 0666);
    if (fd < 0 && errno == EACCES) {
        lesbar = false;
        fd = ::open(pfad.c_str(), O_WRONLY | art, 0666);
    }
    if (fd < 0) {
        return OeffnungsFehler(pfad, errno);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !(S_ISREG(status.st_mode) || S_ISCHR(status.st_mode))) {
        ::close(fd);
        return "Die Berichtsdatei " + InAnfuehrung(pfad) + " ist keine gew\u00f6hnliche Datei.";
    }
    return Berichtsdatei(fd, lesbar, pfad);
}

Berichtsdatei::Berichtsdatei(int fd, bool lesbar, std::string pfad)
    : fd_(fd), lesbar_(lesbar), pfad_(std::move(pfad)) {}

Berichtsdatei::Berichtsdatei(Berichtsdatei&& andere) noexcept
    : fd_(std::exchange(andere.fd_, -1)), lesbar_(andere.lesbar_), pfad_(std::move(andere.pfad_)) {}

Berichtsdatei::~Berichtsdatei() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::optional<std::string> Berichtsdatei::HaengeAn(std::string_view anfang,
                                                   std::string_view datensatz) {
    const Sperre sperre(fd_);
    // Under the lock the size is the one that the next append of any process starts at.
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
        return SchreibFehler(pfad_, errno);
    }
    std::string text;
    if (status.st_size == 0) {
        text = anfang;
    } else if (char letztes = '\n';
               lesbar_ && ::pread(fd_, &letztes, 1, status.st_size - 1) == 1 && letztes != '\n') {
        // A file last saved without a final line end would glue the record onto its last line.
        text = "\r\n";
    }
    text.append(datensatz);
    const ssize_t geschrieben = Schreibe(fd_, text);
    if (geschrieben < 0) {
        return SchreibFehler(pfad_, errno);
    }
    if (static_cast<std::size_t>(geschrieben) != text.size()) {
        return "Das Ergebnis dieses Spiels steht nur zum Teil in " + InAnfuehrung(pfad_) +
               ": das Laufwerk nahm nicht alles an.";
    }
    return std::nullopt;
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung.h"

#include "anfuehrung.h"
#include "klasse/ergebnisstrom.h"
#include "klasse/ergebniszeile.h"
#include "klasse/klasse.h"
#include "klasse/lesegrenze.h"
#include "ordnerzugang.h"
#include "scoring/datensatz.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace minurix {

namespace {

// A game for the collection: its line as it goes out, and what orders it.
struct Satz {
    std::int64_t beginn; // seconds since the epoch, UTC
    std::size_t datei;   // the index of its file's name
    std::string zeile;
};

// What is read of a file at a time: the most that its first line may take, so that the first
// read judges it.
constexpr std::size_t stueckgroesse = Ergebnisstrom::kopfHoechstens;

// A descriptor that is closed whatever way its file is left.
class Deskriptor {
public:
    explicit Deskriptor(int fd) : fd_(fd) {}
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    ~Deskriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    [[nodiscard]] int fd() const { return fd_; }

private:
    int fd_;
};

std::string NichtLesbar(int fehler) {
    return std::string("Die Datei l\u00e4sst sich nicht lesen: ") + std::strerror(fehler) + ".";
}

std::string ZusammenZuGross() {
    return "Die Datei wurde nicht gelesen: mit ihr w\u00e4ren die gelesenen Dateien zusammen "
           "gr\u00f6\u00dfer als " +
           std::to_string(Lesegrenze::hoechstens >> 20) + " MB, mehr liest --sammle nicht.";
}

// Reads the folder's files one by one into the records of the collection, and tells each file
// and line that is left out.
class Sammler {
public:
    Sammler(std::string ordner, const Sammelziel& ziel) : ordner_(std::move(ordner)), ziel_(ziel) {}

    void LiesDatei(int ordnerFd, const std::string& name) {
        const std::string pfad = Im(ordner_, name);
        if (std::optional<std::string> grund = LiesEin(ordnerFd, name, pfad)) {
            Lass(InAnfuehrung(pfad) + " fehlt in der Sammlung: " + *grund);
        }
    }

    // The records in the order of their start; those of the same second in the order of their
    // files' names and lines.
    void SchreibeAus() {
        std::stable_sort(saetze_.begin(), saetze_.end(), [this](const Satz& a, const Satz& b) {
            return a.beginn != b.beginn ? a.beginn < b.beginn : namen_[a.datei] < namen_[b.datei];
        });
        ziel_.csv(Dateianfang());
        // Every line, also one that says the same as another: a record file of the folder is a
        // game of its own, and two games of one pupil on one machine may come out the same to
        // the second.
        for (const Satz& satz : saetze_) {
            ziel_.csv(satz.zeile);
        }
    }

    [[nodiscard]] std::size_t Ausgelassen() const { return ausgelassen_; }

private:
    void Lass(const std::string& satz) {
        ++ausgelassen_;
        ziel_.ausgelassen(satz);
    }

    // The file's games into the collection, its lines that are none told; or why the file is
    // left out whole.
    std::optional<std::string> LiesEin(int ordnerFd, const std::string& name,
                                       const std::string& pfad) {
        // Not blocking, so that a named pipe cannot hold the teacher's program; not through a
        // link, which anyone who may add files to the folder may point at any file.
        const Deskriptor datei(::openat(ordnerFd, name.c_str(),
                                        O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
        if (datei.fd() < 0) {
            return errno == ELOOP ? "Die Datei ist eine Verkn\u00fcpfung, der --sammle nicht folgt."
                                  : NichtLesbar(errno);
        }
        struct stat status {};
        if (::fstat(datei.fd(), &status) != 0) {
            return NichtLesbar(errno);
        }
        if (!S_ISREG(status.st_mode)) {
            return "Die Datei ist keine gew\u00f6hnliche Datei.";
        }
        const auto groesse = static_cast<std::uint64_t>(status.st_size);
        if (groesse > Lesegrenze::hoechstens) {
            return Lesegrenze().Nimm(groesse);
        }
        if (groesse > Lesegrenze::hoechstens - genommen_) {
            return ZusammenZuGross();
        }
        Ergebnisstrom strom;
        std::array<char, stueckgroesse> puffer{};
        std::uint64_t gelesen = 0;
        const std::size_t vorher = saetze_.size();
        // No more than the size it had: a file that grows meanwhile is read as it was.
        while (gelesen < groesse) {
            const ssize_t stueck = ::read(datei.fd(), puffer.data(),
                                          static_cast<std::size_t>(std::min<std::uint64_t>(
                                              puffer.size(), groesse - gelesen)));
            if (stueck < 0 && errno == EINTR) {
                continue;
            }
            if (stueck < 0) {
                const int fehler = errno;
                saetze_.erase(saetze_.begin() + static_cast<std::ptrdiff_t>(vorher), saetze_.end());
                return NichtLesbar(fehler);
            }
            if (stueck == 0) {
                break;
            }
            gelesen += static_cast<std::uint64_t>(stueck);
            Ergebnisdatei teil = strom.Lies({puffer.data(), static_cast<std::size_t>(stueck)});
            if (teil.keineErgebnisdatei) {
                return std::move(teil.keineErgebnisdatei);
            }
            Nimm(std::move(teil), pfad);
        }
        Ergebnisdatei rest = strom.Ende();
        if (rest.keineErgebnisdatei) {
            return std::move(rest.keineErgebnisdatei);
        }
        Nimm(std::move(rest), pfad);
        genommen_ += groesse;
        if (saetze_.size() > vorher) {
            namen_.push_back(name);
        }
        return std::nullopt;
    }

    void Nimm(Ergebnisdatei teil, const std::string& pfad) {
        for (const Zeilenfehler& fehler : teil.fehler) {
            Lass(InAnfuehrung(pfad) + ", Zeile " + std::to_string(fehler.zeile) +
                 ", fehlt in der Sammlung: " + fehler.grund);
        }
        for (const Spiel& spiel : teil.spiele) {
            saetze_.push_back(
                {spiel.umstaende.beginn.sekunden, namen_.size(), Ergebniszeile(spiel)});
        }
    }

    std::string ordner_;
    const Sammelziel& ziel_;
    std::vector<Satz> saetze_;
    std::vector<std::string> namen_; // of the files with a record, in the order read
    std::uint64_t genommen_ = 0;     // the bytes of the results files read
    std::size_t ausgelassen_ = 0;
};

} // namespace

std::variant<std::size_t, std::string> Sammle(const std::string& ordner, const Sammelziel& ziel) {
    const auto nichtLesbar = [&ordner](int fehler) {
        return "Den Ordner " + InAnfuehrung(ordner) +
               " l\u00e4sst sich nicht lesen: " + std::strerror(fehler) + ".";
    };
    const int fd = OeffneOrdner(ordner, O_RDONLY);
    if (fd < 0) {
        if (errno == ELOOP) {
            return "Der Ordner " + InAnfuehrung(ordner) +
                   " ist eine Verkn\u00fcpfung; --sammle liest ihn nur unter seinem eigenen Pfad.";
        }
        return nichtLesbar(errno);
    }
    DIR* verzeichnis = ::fdopendir(fd);
    if (verzeichnis == nullptr) {
        const int fehler = errno;
        ::close(fd);
        return nichtLesbar(fehler);
    }
    Sammler sammler(ordner, ziel);
    for (;;) {
        errno = 0;
        const dirent* eintrag = ::readdir(verzeichnis);
        if (eintrag == nullptr) {
            break;
        }
        if (!WirdUebergangen(eintrag->d_name)) {
            sammler.LiesDatei(::dirfd(verzeichnis), eintrag->d_name);
        }
    }
    const int fehler = errno;
    ::closedir(verzeichnis);
    if (fehler != 0) {
        return nichtLesbar(fehler);
    }
    sammler.SchreibeAus();
    return sammler.Ausgelassen();
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "berichtsdatei.h"

#include "anfuehrung.h"
#include "oeffnung.h"
#include "schreibfehler.h"
#include "sperre.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <variant>

namespace minurix {

namespace {

// An append holds the lock for a moment; a lock held this long is a program that keeps it.
constexpr std::chrono::seconds wartezeit{5};

std::string Gesperrt(const std::string& pfad) {
    return "Die Berichtsdatei " + InAnfuehrung(pfad) + " ist seit " +
           std::to_string(wartezeit.count()) +
           " Sekunden von einer anderen Anwendung gesperrt; das Ergebnis dieses Spiels steht "
           "nicht darin.";
}

std::string NichtSperrbar(const std::string& pfad, int fehler) {
    return "Die Berichtsdatei " + InAnfuehrung(pfad) + " l\u00e4sst sich nicht sperren (" +
           std::strerror(fehler) + "); das Ergebnis steht trotzdem darin.";
}

// What is left of the wait for the lock, which all tries of one record share.
std::chrono::milliseconds Rest(std::chrono::steady_clock::time_point ende) {
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(
        ende - std::chrono::steady_clock::now());
    return std::max(rest, std::chrono::milliseconds::zero());
}

// Whether the open file is still the one that the path names, by device and inode; not where
// the path has become a link to it meanwhile, which the next open refuses.
bool NochUnterDemPfad(int fd, const std::string& pfad) {
    struct stat offen {};
    struct stat benannt {};
    return ::fstat(fd, &offen) == 0 && ::lstat(pfad.c_str(), &benannt) == 0 &&
           offen.st_dev == benannt.st_dev && offen.st_ino == benannt.st_ino;
}

std::string ImmerWiederErsetzt(const std::string& pfad) {
    return "Die Berichtsdatei " + InAnfuehrung(pfad) + " wurde " +
           std::to_string(wartezeit.count()) +
           " Sekunden lang immer wieder ersetzt; das Ergebnis dieses Spiels steht nicht darin.";
}

// A write that the kernel cut short by a signal is tried again; the lock stays held throughout.
ssize_t Schreibe(int fd, std::string_view text) {
    ssize_t geschrieben = 0;
    do {
        geschrieben = ::write(fd, text.data(), text.size());
    } while (geschrieben < 0 && errno == EINTR);
    return geschrieben;
}

// Under the lock, or where the file cannot be locked: the size is the one that the next append
// of any process starts at.
std::optional<std::string> SchreibeDatensatz(const OffeneBerichtsdatei& datei,
                                             const std::string& pfad, std::string_view anfang,
                                             std::string_view datensatz) {
    struct stat status {};
    if (::fstat(datei.fd(), &status) != 0) {
        return SchreibFehler(pfad, errno);
    }
    std::string text;
    if (status.st_size == 0) {
        text = anfang;
    } else if (char letztes = '\n'; datei.lesbar() &&
                                    ::pread(datei.fd(), &letztes, 1, status.st_size - 1) == 1 &&
                                    letztes != '\n') {
        // A file last saved without a final line end would glue the record onto its last line.
        text = "\r\n";
    }
    text.append(datensatz);
    const ssize_t geschrieben = Schreibe(datei.fd(), text);
    if (geschrieben < 0) {
        return SchreibFehler(pfad, errno);
    }
    if (static_cast<std::size_t>(geschrieben) != text.size()) {
        return "Das Ergebnis dieses Spiels steht nur zum Teil in " + InAnfuehrung(pfad) +
               ": das Laufwerk nahm nicht alles an.";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> PruefeBerichtsdatei(const std::string& pfad) {
    auto geoeffnet = OffeneBerichtsdatei::Oeffne(pfad);
    if (auto* fehler = std::get_if<std::string>(&geoeffnet)) {
        return std::move(*fehler);
    }
    return std::nullopt;
}

Anhaengen HaengeAn(const std::string& pfad, std::string_view anfang, std::string_view datensatz) {
    const auto ende = std::chrono::steady_clock::now() + wartezeit;
    for (;;) {
        auto geoeffnet = OffeneBerichtsdatei::Oeffne(pfad);
        if (auto* fehler = std::get_if<std::string>(&geoeffnet)) {
            return {.fehler = std::move(*fehler), .warnung = std::nullopt};
        }
        auto& datei = std::get<OffeneBerichtsdatei>(geoeffnet);
        Anhaengen ergebnis;
        {
            const Sperre sperre(datei.fd(), Rest(ende));
            if (sperre.fehler() == EWOULDBLOCK) {
                return {.fehler = Gesperrt(pfad), .warnung = std::nullopt};
            }
            // Whoever held the lock may have renamed, removed or replaced the file meanwhile: the
            // record belongs in the one that the path names now.
            if (!NochUnterDemPfad(datei.fd(), pfad)) {
                if (Rest(ende) == std::chrono::milliseconds::zero()) {
                    return {.fehler = ImmerWiederErsetzt(pfad), .warnung = std::nullopt};
                }
                continue;
            }
            // A record is never dropped for a lock: unlocked, the single write still appends it.
            if (sperre.fehler() != 0) {
                ergebnis.warnung = NichtSperrbar(pfad, sperre.fehler());
            }
            ergebnis.fehler = SchreibeDatensatz(datei, pfad, anfang, datensatz);
        }
        // Synced after the lock is released, so that the next machine does not wait for the
        // drive.
        if (const int fehler = datei.Schliesse(); fehler != 0 && !ergebnis.fehler) {
            ergebnis.fehler = SchreibFehler(pfad, fehler);
        }
        if (ergebnis.fehler) {
            // It would say the record is there.
            ergebnis.warnung.reset();
        }
        return ergebnis;
    }
}

} // namespace minurix

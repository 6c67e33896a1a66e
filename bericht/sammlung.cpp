// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung.h"

#include "anfuehrung.h"
#include "scoring/datensatz.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

namespace minurix {

namespace {

struct Satz {
    std::int64_t beginn; // seconds since the epoch, UTC
    std::string name;
    std::string zeile;
};

// The line of a record as the results file holds it: its fields, the first of them, and what
// follows its line end. Fields may stand in quotes, with ";", quotes and line ends inside.
struct Zeile {
    std::size_t felder = 1;
    std::string erstes;
    std::size_t laenge = 0; // up to and with its CRLF; 0 where it has none
};

Zeile LiesZeile(std::string_view text) {
    Zeile zeile;
    bool zitat = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char zeichen = text[i];
        if (zitat) {
            if (zeichen == '"' && (i + 1 == text.size() || text[i + 1] != '"')) {
                zitat = false;
            } else if (zeichen == '"') {
                ++i;
            }
        } else if (zeichen == '"') {
            zitat = true;
        } else if (zeichen == ';') {
            ++zeile.felder;
        } else if (zeichen == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            zeile.laenge = i + 2;
            return zeile;
        }
        if (zeile.felder == 1 && zeichen != '"' && zeichen != ';') {
            zeile.erstes += zeichen;
        }
    }
    return zeile;
}

// The start as the record gives it, 2026-03-02T08:15:00+01:00, in seconds since the epoch.
std::optional<std::int64_t> Beginnsekunden(const std::string& text) {
    std::tm zeit{};
    char vorzeichen = 0;
    int stunden = 0;
    int minuten = 0;
    int gelesen = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d%n", &zeit.tm_year, &zeit.tm_mon,
                    &zeit.tm_mday, &zeit.tm_hour, &zeit.tm_min, &zeit.tm_sec, &vorzeichen, &stunden,
                    &minuten, &gelesen) != 9 ||
        static_cast<std::size_t>(gelesen) != text.size() || text.size() != 25 ||
        (vorzeichen != '+' && vorzeichen != '-')) {
        return std::nullopt;
    }
    zeit.tm_year -= 1900;
    zeit.tm_mon -= 1;
    const std::int64_t abstand = (vorzeichen == '-' ? -1 : 1) * (stunden * 3600 + minuten * 60);
    return static_cast<std::int64_t>(::timegm(&zeit)) - abstand;
}

// The file's text, or why it cannot be read. Opened without blocking, so that a named pipe
// cannot hold the teacher's program.
std::variant<std::string, std::string> Lies(const std::string& pfad) {
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return std::variant<std::string, std::string>(
            std::in_place_index<1>,
            std::string("sie l\u00e4sst sich nicht lesen: ") + std::strerror(errno));
    }
    struct stat status {};
    std::string text;
    std::optional<std::string> grund;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        grund = "sie ist keine gew\u00f6hnliche Datei";
    }
    std::array<char, 4096> puffer{};
    while (!grund) {
        const ssize_t gelesen = ::read(fd, puffer.data(), puffer.size());
        if (gelesen == 0) {
            break;
        }
        if (gelesen < 0 && errno != EINTR) {
            grund = std::string("sie l\u00e4sst sich nicht lesen: ") + std::strerror(errno);
        } else if (gelesen > 0) {
            text.append(puffer.data(), static_cast<std::size_t>(gelesen));
        }
    }
    ::close(fd);
    if (grund) {
        return std::variant<std::string, std::string>(std::in_place_index<1>, *grund);
    }
    return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(text));
}

// The record in the file's text, or why it is none.
std::variant<Satz, std::string> SatzAus(const std::string& text, const std::string& anfang,
                                        std::size_t felder) {
    if (text.compare(0, anfang.size(), anfang) != 0) {
        return "sie beginnt nicht mit der Kopfzeile der Berichte";
    }
    const std::string_view rest = std::string_view(text).substr(anfang.size());
    if (rest.empty()) {
        return "nach der Kopfzeile steht kein Datensatz";
    }
    const Zeile zeile = LiesZeile(rest);
    if (zeile.laenge == 0) {
        return "ihr Datensatz endet nicht mit einem Zeilenende";
    }
    if (zeile.laenge != rest.size()) {
        return "sie hat mehr als einen Datensatz";
    }
    if (zeile.felder != felder) {
        return "ihr Datensatz hat " + std::to_string(zeile.felder) + " Felder statt " +
               std::to_string(felder);
    }
    const std::optional<std::int64_t> beginn = Beginnsekunden(zeile.erstes);
    if (!beginn) {
        return "ihr Beginn " + InAnfuehrung(zeile.erstes) + " ist keine Zeitangabe";
    }
    return Satz{*beginn, {}, std::string(rest)};
}

} // namespace

std::variant<Sammlung, std::string> Sammle(const std::string& ordner) {
    DIR* verzeichnis = ::opendir(ordner.c_str());
    if (verzeichnis == nullptr) {
        return std::variant<Sammlung, std::string>(
            std::in_place_index<1>, "Den Ordner " + InAnfuehrung(ordner) +
                                        " l\u00e4sst sich nicht lesen: " + std::strerror(errno) +
                                        ".");
    }
    std::vector<std::string> namen;
    while (const dirent* eintrag = ::readdir(verzeichnis)) {
        if (eintrag->d_name[0] != '.') {
            namen.emplace_back(eintrag->d_name);
        }
    }
    ::closedir(verzeichnis);
    std::sort(namen.begin(), namen.end());

    const std::string anfang = Dateianfang();
    const std::size_t felder = LiesZeile(anfang).felder;
    const std::string trenner = !ordner.empty() && ordner.back() == '/' ? "" : "/";
    Sammlung sammlung;
    std::vector<Satz> saetze;
    for (const std::string& name : namen) {
        const std::string pfad = ordner + trenner + name;
        auto text = Lies(pfad);
        std::variant<Satz, std::string> satz = std::string();
        if (const auto* gelesen = std::get_if<0>(&text)) {
            satz = SatzAus(*gelesen, anfang, felder);
        } else {
            satz = std::get<1>(text);
        }
        if (auto* gefunden = std::get_if<Satz>(&satz)) {
            gefunden->name = name;
            saetze.push_back(std::move(*gefunden));
        } else {
            sammlung.fehler.push_back(InAnfuehrung(pfad) +
                                      " ist kein Bericht und fehlt in der Sammlung: " +
                                      std::get<std::string>(satz) + ".");
        }
    }
    // The names are sorted already, so records of the same second stay in their order.
    std::stable_sort(saetze.begin(), saetze.end(),
                     [](const Satz& a, const Satz& b) { return a.beginn < b.beginn; });
    sammlung.csv = anfang;
    for (const Satz& satz : saetze) {
        sammlung.csv += satz.zeile;
    }
    return sammlung;
}

} // namespace minurix

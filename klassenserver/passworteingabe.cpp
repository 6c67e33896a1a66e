// SPDX-License-Identifier: GPL-3.0-or-later
#include "passworteingabe.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>

namespace minurix::klassenserver {

namespace {

constexpr std::size_t kLaenge = 1024;

std::optional<std::string> Zeile() {
    std::string zeile;
    for (int zeichen = std::getchar(); zeichen != '\n'; zeichen = std::getchar()) {
        if (zeichen == EOF || zeile.size() == kLaenge) {
            return std::nullopt;
        }
        zeile.push_back(static_cast<char>(zeichen));
    }
    if (zeile.ends_with('\r')) {
        zeile.pop_back();
    }
    return zeile;
}

} // namespace

std::optional<std::string> FragePasswort(std::string_view frage) {
    if (::isatty(STDIN_FILENO) == 0) {
        return Zeile();
    }
    std::fprintf(stderr, "%.*s", static_cast<int>(frage.size()), frage.data());
    std::fflush(stderr);
    termios alt{};
    const bool gesetzt = ::tcgetattr(STDIN_FILENO, &alt) == 0;
    if (gesetzt) {
        termios ohneEcho = alt;
        ohneEcho.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ohneEcho.c_lflag |= ECHONL;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &ohneEcho);
    }
    auto zeile = Zeile();
    if (gesetzt) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &alt);
    }
    return zeile;
}

} // namespace minurix::klassenserver

// SPDX-License-Identifier: GPL-3.0-or-later
#include "passworteingabe.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>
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

// The terminal's settings from before the prompt, for a signal that ends the program while the
// echo is off: the shell would be left typing blind.
termios vorDerFrage{};

// The signals that end the program at the terminal, with what was done with them before.
constexpr std::array<int, 4> endsignale{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
std::array<struct sigaction, endsignale.size()> vorherigeAktionen{};

extern "C" void StelleEchoWiederHer(int signal) {
    // Both calls are safe in a signal handler; the signal then ends the program as it would have.
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &vorDerFrage);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void FangeEndsignale() {
    struct sigaction aktion {};
    aktion.sa_handler = StelleEchoWiederHer;
    sigemptyset(&aktion.sa_mask);
    for (std::size_t i = 0; i < endsignale.size(); ++i) {
        ::sigaction(endsignale[i], &aktion, &vorherigeAktionen[i]);
    }
}

void LasseEndsignale() {
    for (std::size_t i = 0; i < endsignale.size(); ++i) {
        ::sigaction(endsignale[i], &vorherigeAktionen[i], nullptr);
    }
}

} // namespace

std::optional<std::string> FragePasswort(std::string_view frage) {
    if (::isatty(STDIN_FILENO) == 0) {
        return Zeile();
    }
    std::fprintf(stderr, "%.*s", static_cast<int>(frage.size()), frage.data());
    std::fflush(stderr);
    const bool gesetzt = ::tcgetattr(STDIN_FILENO, &vorDerFrage) == 0;
    if (gesetzt) {
        FangeEndsignale();
        termios ohneEcho = vorDerFrage;
        ohneEcho.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ohneEcho.c_lflag |= ECHONL;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &ohneEcho);
    }
    auto zeile = Zeile();
    if (gesetzt) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &vorDerFrage);
        LasseEndsignale();
    }
    return zeile;
}

} // namespace minurix::klassenserver

// SPDX-License-Identifier: GPL-3.0-or-later
#include "signalende.h"

#include <QSocketNotifier>
#include <QWidget>

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <cerrno>
#include <csignal>
#include <fcntl.h>

namespace minurix {

namespace {

constexpr std::array signale{SIGTERM, SIGHUP, SIGINT};

// [0] is written by the handler, [1] read by the event loop.
std::array<int, 2> paar{-1, -1};

void BeimSignal(int /*signal*/) {
    const int gesichert = errno;
    const char zeichen = 1;
    // Not blocking: with the pair full a close is pending anyway.
    [[maybe_unused]] const ssize_t geschrieben = ::write(paar[0], &zeichen, 1);
    errno = gesichert;
}

} // namespace

Signalende::Signalende(QWidget& fenster) {
    assert(paar[0] < 0 && "one Signalende at a time");
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paar.data()) != 0) {
        // Without the pair the signals keep their default: they end the program unrecorded.
        return;
    }
    ::fcntl(paar[0], F_SETFL, O_NONBLOCK);
    melder_ = std::make_unique<QSocketNotifier>(paar[1], QSocketNotifier::Read);
    QObject::connect(melder_.get(), &QSocketNotifier::activated, &fenster, [&fenster] {
        char zeichen = 0;
        [[maybe_unused]] const ssize_t gelesen = ::read(paar[1], &zeichen, 1);
        fenster.close();
    });

    struct sigaction aktion {};
    aktion.sa_handler = BeimSignal;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    for (const int signal : signale) {
        ::sigaction(signal, &aktion, nullptr);
    }
}

Signalende::~Signalende() {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (const int signal : signale) {
        ::sigaction(signal, &standard, nullptr);
    }
    melder_.reset();
    for (int& fd : paar) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

} // namespace minurix

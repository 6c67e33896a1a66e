// SPDX-License-Identifier: GPL-3.0-or-later
#include "sperre.h"

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace minurix {

namespace {

// Another machine's append holds the lock for a moment only; asking often keeps the wait for it
// short, and asking is cheap.
constexpr std::chrono::milliseconds abstand{10};

} // namespace

Sperre::Sperre(int fd, std::chrono::milliseconds wartezeit) : fd_(fd), fehler_(0) {
    const auto ende = std::chrono::steady_clock::now() + wartezeit;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int grund = errno;
        if (grund == EINTR) {
            continue;
        }
        const auto jetzt = std::chrono::steady_clock::now();
        if (grund != EWOULDBLOCK || jetzt >= ende) {
            fehler_ = grund;
            return;
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(abstand, ende - jetzt));
    }
}

Sperre::~Sperre() {
    if (fehler_ == 0) {
        ::flock(fd_, LOCK_UN);
    }
}

} // namespace minurix

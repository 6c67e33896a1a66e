// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace minurix {

// The exclusive flock on an open file, under which a record is appended. It is asked for without
// blocking, again and again until the wait is over, so that a program that keeps the lock cannot
// hold the end of a game forever. Released when the object goes.
class Sperre {
public:
    Sperre(int fd, std::chrono::milliseconds wartezeit);
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;
    ~Sperre();

    // 0 while the lock is held; EWOULDBLOCK when another holder kept it for the whole wait;
    // otherwise flock's error, by which the file system says it cannot lock at all (ENOLCK
    // on a share without a lock service, EOPNOTSUPP).
    [[nodiscard]] int fehler() const { return fehler_; }

private:
    int fd_;
    int fehler_;
};

} // namespace minurix

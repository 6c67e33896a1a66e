// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QSocketNotifier;
class QWidget;

namespace minurix {

// Ends the game on SIGTERM, SIGHUP and SIGINT as the "Ende" button does, by closing the
// window, so that the game's record is written also when a logout or a teacher's script stops
// the program. A signal handler may call almost nothing, so it only writes a byte into a
// socket pair; the event loop reads it and closes the window. One at a time in a program.
class Signalende {
public:
    explicit Signalende(QWidget& fenster);
    Signalende(const Signalende&) = delete;
    Signalende& operator=(const Signalende&) = delete;
    ~Signalende();

private:
    std::unique_ptr<QSocketNotifier> melder_;
};

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <string>

namespace minurix {

struct Spielbilanz;

// The end of a game that is played with a results file. Once announced, the game's record is
// appended exactly once, whichever way the program ends while it can still run code of its own:
// after the event loop (by "Ende", by closing the window, on a signal); inside exit(), which
// Qt's X11 plugin calls when the display is lost; and in the warning that Qt's Wayland plugin
// gives when the compositor is lost, right before it ends the process with _exit(), or in any
// fatal message of Qt's before the abort that follows it. Only SIGKILL and the like leave no
// record. A record that cannot be written goes to standard error, with the reason.
//
// bilanz is read at the end and must live until then: the game lives in main, whose frame is
// still there when exit() is called from inside the event loop. Once in a program.
void KuendigeSpielendeAn(std::string pfad, const Spielbilanz& bilanz, std::time_t beginn);

// Appends the record now, unless that was done already; false when it could not be written.
// A game without an exercise has nothing to record.
[[nodiscard]] bool BeendeSpiel();

} // namespace minurix

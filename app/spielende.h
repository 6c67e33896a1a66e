// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <string>

namespace minurix {

class Spielleitung;

// The end of a game that is played with a results file or a class folder. Once announced, the
// game's record is written exactly once, whichever way the program ends while it can still run
// code of its own: after the event loop (by "Ende", by closing the window, on a signal); inside
// exit(), which Qt's X11 plugin calls when the display is lost; and in the warning that Qt's
// Wayland plugin gives when the compositor is lost, right before it ends the process with
// _exit(), or in any message of Qt's that ends the program by abort(): a fatal one, and a
// warning or critical one that QT_FATAL_WARNINGS or QT_FATAL_CRITICALS makes fatal. Only
// SIGKILL and the like leave no record. A record that cannot be written goes to standard
// error, with the reason.

// Before Qt starts: from here on every message of Qt's passes the game's end, also those that
// the user's logging rules (QT_LOGGING_RULES and the like) silence; these are still not shown.
void NimmMeldungenAn();

// The game's record will go to ziel, a results file or, where ordner, a class folder. The
// record is the tally that the game last published, read at the end from whichever thread
// ends the program: the game lives in main, whose frame is still there when exit() is called
// from inside the event loop. Once in a program, after NimmMeldungenAn.
void KuendigeSpielendeAn(std::string ziel, bool ordner, const Spielleitung& spiel,
                         std::time_t beginn);

// Writes the record now, unless that was done already; false when it could not be written.
// A game without an exercise has nothing to record.
[[nodiscard]] bool BeendeSpiel();

} // namespace minurix

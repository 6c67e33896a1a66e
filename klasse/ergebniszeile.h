// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ergebnisleser.h"

#include <string>

namespace minurix {

// A game read back, as a line of a results file that gathers games from other files: the line
// that the game writes, with its line end, so that the overview and the game read it back as
// any other. The texts that a person or a machine gave it, the login, the host and the version,
// pass AlsText, so that a spreadsheet runs no formula that a record edited by hand slipped in;
// every other field is a number, a time or a word that the line's reading let through. A game
// of the earlier version keeps that version's fields, so that it still says nothing of the
// practice.
[[nodiscard]] std::string Ergebniszeile(const Spiel& spiel);

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "befehlszeile.h"

#include "klassenraum/speicher.h"

namespace minurix::klassenserver {

// Serves the API until SIGTERM or SIGINT; gives the exit status: 0 ended cleanly, 1 the
// address or socket could not be had.
[[nodiscard]] int Diene(klassenraum::Speicher& speicher, const Serverauftrag& auftrag);

} // namespace minurix::klassenserver

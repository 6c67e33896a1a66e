// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "befehlszeile.h"

#include "klassenraum/speicher.h"

#include <memory>

namespace minurix::klassenserver {

// Serves the API until SIGTERM or SIGINT; gives the exit status: 0 ended cleanly, 1 the
// address or socket could not be had. The pupils' reports are written through berichtspeicher,
// a store of the same database of its own, on a thread of its own; everything else through
// speicher on the io thread.
[[nodiscard]] int Diene(klassenraum::Speicher& speicher,
                        std::unique_ptr<klassenraum::Speicher> berichtspeicher,
                        const Serverauftrag& auftrag);

} // namespace minurix::klassenserver

// SPDX-License-Identifier: GPL-3.0-or-later
#include "loesungsweg.h"

#include "auswertung.h"
#include "engine/aufgabe.h"

namespace minurix {

// The correct working along the exercise's own plan; the flag for an uneven division is dropped.
Loesungsweg LoesungswegVon(const Aufgabe& aufgabe) {
    return RechneDurch(aufgabe, PlanVon(aufgabe.baumTyp)).schritte;
}

} // namespace minurix

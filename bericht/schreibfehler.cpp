// SPDX-License-Identifier: GPL-3.0-or-later
#include "schreibfehler.h"

#include "anfuehrung.h"

#include <cerrno>
#include <cstring>

namespace minurix {

std::string SchreibFehler(const std::string& ziel, int fehler) {
    const std::string anfang =
        "Das Ergebnis dieses Spiels lie\u00df sich nicht in " + InAnfuehrung(ziel) + " schreiben: ";
    // A full disk and an exhausted quota get one plain sentence; any other errno is told by
    // strerror's text, with a period appended.
    if (fehler == ENOSPC || fehler == EDQUOT) {
        return anfang + "auf dem Laufwerk ist kein Platz mehr.";
    }
    return anfang + std::strerror(fehler) + ".";
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ergebniszeile.h"

#include "csvzeilen.h"

namespace minurix {

std::string Ergebniszeile(const Spiel& spiel) {
    // A copy, so that only the three texts of the written line pass AlsText and the game handed in
    // stays as read.
    Umstaende umstaende = spiel.umstaende;
    umstaende.anmeldename = AlsText(umstaende.anmeldename);
    umstaende.rechner = AlsText(umstaende.rechner);
    umstaende.version = AlsText(umstaende.version);
    std::string zeile = Datensatz(spiel.bilanz, umstaende);
    if (spiel.mitUebung) {
        return zeile;
    }
    // The line is split again and its first spaltenFruehererFassung fields joined anew by ';',
    // each through CsvFeld.
    CsvZerleger zerleger(zeile);
    const CsvZeile felder = zerleger.Naechste();
    std::string frueher;
    for (std::size_t i = 0; i < spaltenFruehererFassung; ++i) {
        if (i > 0) {
            frueher += ';';
        }
        frueher += CsvFeld(felder.felder.at(i));
    }
    return frueher + "\r\n";
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "generierung.h"

#include "aufgabe.h"
#include "term.h"

namespace minurix {

NeueAufgabeErgebnis NeueAufgabe(Aufgabe& aufgabe, std::int32_t& letztesErgebnis, std::int32_t stufe,
                                Zufallsquelle& zufall, const std::function<void()>& proDurchlauf) {
    NeueAufgabeErgebnis ergebnis;
    bool gueltig = false;
    do {
        ++ergebnis.durchlaeufe;
        gueltig = ergebnis.durchlaeufe < ErsatzDurchlauf;
        ZufallsAufgabe(aufgabe, stufe, zufall);
        ergebnis.wert = TermWert(aufgabe, gueltig);
        if (proDurchlauf) {
            proDurchlauf();
        }
    } while (!gueltig ||
             (ergebnis.wert == letztesErgebnis && ergebnis.durchlaeufe <= ErsatzDurchlauf));

    // Only the exercise kept is written out: the passes before it are the most of a draw's cost.
    ergebnis.term = TermText(aufgabe);
    letztesErgebnis = ergebnis.wert;
    return ergebnis;
}

} // namespace minurix

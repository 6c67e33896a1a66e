// SPDX-License-Identifier: GPL-3.0-or-later
#include "uebungsaufgabe.h"

#include "engine/aufgabe.h"
#include "engine/term.h"

namespace minurix {

// Draws random exercises of the level, one per pass, and keeps the first one that passes the
// checks, counting every pass in ergebnis.durchlaeufe.
std::optional<NeueAufgabeErgebnis> NeueUebungsaufgabe(Aufgabe& aufgabe,
                                                      std::int32_t& letztesErgebnis,
                                                      std::int32_t stufe, Uebungsart art,
                                                      Zufallsquelle& zufall,
                                                      const std::function<void()>& proDurchlauf) {
    if (!KannUeben(stufe, art)) {
        return std::nullopt;
    }
    NeueAufgabeErgebnis ergebnis;
    while (ergebnis.durchlaeufe < UebungsDurchlaeufe) {
        ++ergebnis.durchlaeufe;
        // Entering true, TermWert never takes the fallback.
        bool gueltig = true;
        ZufallsAufgabe(aufgabe, stufe, zufall);
        ergebnis.wert = TermWert(aufgabe, gueltig);
        if (proDurchlauf) {
            proDurchlauf();
        }
        // A value equal to the previous exercise's, or an exercise that does not practise art,
        // costs a pass just as an invalid one does.
        if (gueltig && ergebnis.wert != letztesErgebnis && Uebt(aufgabe, art)) {
            // Only the exercise kept is written out.
            ergebnis.term = TermText(aufgabe);
            // Set only for the exercise kept, so a draw that finds none leaves the caller's
            // previous value for its ordinary generation.
            letztesErgebnis = ergebnis.wert;
            return ergebnis;
        }
    }
    return std::nullopt;
}

} // namespace minurix

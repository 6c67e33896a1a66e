// SPDX-License-Identifier: GPL-3.0-or-later
#include "spielbilanz.h"

#include <algorithm>
#include <cassert>
#include <numeric>

namespace minurix {

// The kinds of hint are the kinds of practice, in their order, and the sign of the whole.
static_assert(static_cast<int>(Tippart::Vorzeichenregel) ==
                  static_cast<int>(Uebungsart::Vorzeichenregel) &&
              static_cast<int>(Tippart::MinusNegativeZahl) ==
                  static_cast<int>(Uebungsart::MinusNegativeZahl) &&
              static_cast<int>(Tippart::PlusNegativeZahl) ==
                  static_cast<int>(Uebungsart::PlusNegativeZahl) &&
              static_cast<int>(Tippart::Rechenreihenfolge) ==
                  static_cast<int>(Uebungsart::Rechenreihenfolge));

// The kinds UebungsartVon finds become the Tippart of the same number, which the static_assert
// keeps aligned; every other mistake counts as a sign hint.
Tippart TippartVon(Fehler fehler) {
    if (const std::optional<Uebungsart> art = UebungsartVon(fehler)) {
        return static_cast<Tippart>(*art);
    }
    return Tippart::Vorzeichen;
}

void ZaehleSpielStart(Spielbilanz& bilanz, const Spielstand& stand) {
    // Replaces every count, so a bilanz reused for a new game keeps nothing of the last.
    bilanz = Spielbilanz{};
    bilanz.startStufe = stand.stufe;
    bilanz.punkte = stand.punkte;
    bilanz.stufe = stand.stufe;
    bilanz.hoechsteStufe = stand.stufe;
}

void ZaehleAufgabe(Spielbilanz& bilanz) {
    // The calls alternate: one ZaehleAufgabe, then ZaehlePruefung until a right answer or
    // FalschVorbei closes the exercise.
    assert(OffenAmEnde(bilanz) == 0 && "an exercise is posed once the last one is over");
    ++bilanz.gestellt;
}

void ZaehlePruefung(Spielbilanz& bilanz, const Spielstand& stand, Urteil urteil,
                    std::optional<Fehler> tipp) {
    assert(OffenAmEnde(bilanz) == 1 && "a check is made on the exercise on the board");
    assert((!tipp || urteil != Urteil::Richtig) && "a hint follows a wrong answer only");
    bilanz.punkte = stand.punkte;
    bilanz.stufe = stand.stufe;
    // A later drop in level leaves the highest one reached as it was.
    bilanz.hoechsteStufe = std::max(bilanz.hoechsteStufe, stand.stufe);
    bilanz.gewonnen = SpielGewonnen(stand);
    if (urteil == Urteil::Richtig) {
        // A right answer leaves the attempt at the one it was given in.
        ++bilanz.richtigImVersuch.at(stand.versuch - 1);
        return;
    }
    // A lost exercise still counts its last wrong answer below, under a hint kind or as one
    // without.
    if (urteil == Urteil::FalschVorbei) {
        ++bilanz.verloren;
    }
    if (tipp) {
        ++bilanz.mitTipp.at(static_cast<std::size_t>(TippartVon(*tipp)));
    } else {
        ++bilanz.ohneTipp;
    }
}

std::int32_t OffenAmEnde(const Spielbilanz& bilanz) {
    // Every closed exercise is solved or lost: 6 posed, 3+1+1 solved and 0 lost leaves 1 open.
    const std::int32_t vorbei = std::accumulate(bilanz.richtigImVersuch.begin(),
                                                bilanz.richtigImVersuch.end(), bilanz.verloren);
    return bilanz.gestellt - vorbei;
}

} // namespace minurix

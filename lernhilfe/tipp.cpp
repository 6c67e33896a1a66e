// SPDX-License-Identifier: GPL-3.0-or-later
#include "tipp.h"

#include "fehlrechnung.h"

#include <array>

namespace minurix {

namespace {

// In the order of Fehler.
constexpr std::array<std::string_view, 11> saetze{
    "Tipp: Minus mal Minus ergibt Plus.",          "Tipp: Minus mal Plus ergibt Minus.",
    "Tipp: Plus mal Minus ergibt Minus.",          "Tipp: Minus durch Minus ergibt Plus.",
    "Tipp: Minus durch Plus ergibt Minus.",        "Tipp: Plus durch Minus ergibt Minus.",
    "Tipp: Minus eine negative Zahl heißt plus.",  "Tipp: Plus eine negative Zahl heißt minus.",
    "Tipp: Erst Klammern, dann Punkt vor Strich.", "Tipp: Rechne zuerst die Klammern aus.",
    "Tipp: Schau noch mal auf das Vorzeichen.",
};
// Keeps one sentence per Fehler: Vorzeichen is the last enumerator, so a table of any other size
// does not compile.
static_assert(saetze.size() == static_cast<std::size_t>(Fehler::Vorzeichen) + 1);

} // namespace

// Recomputes every mistake on each call and returns the first whose value matches, so an answer
// that several mistakes share gets the one listed earliest.
std::optional<Tipp> FindeTipp(const Aufgabe& aufgabe, std::int32_t antwort) {
    for (const Fehlrechnung& fehlrechnung : Fehlrechnungen(aufgabe)) {
        if (fehlrechnung.wert == antwort) {
            return fehlrechnung.tipp;
        }
    }
    // Also empty for the right answer, since every listed mistake's value differs from it, and for
    // an exercise whose own divisions are uneven.
    return std::nullopt;
}

std::string_view TippSatz(Fehler fehler) {
    return saetze[static_cast<std::size_t>(fehler)];
}

} // namespace minurix

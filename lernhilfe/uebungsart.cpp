// SPDX-License-Identifier: GPL-3.0-or-later
#include "uebungsart.h"

#include "engine/aufgabe.h"
#include "fehlrechnung.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <vector>

namespace minurix {

namespace {

// A kind's lower-case command-line word and its caption name.
struct Benennung {
    std::string_view wort;
    std::string_view name;
};

// In the order of Uebungsart.
constexpr std::array<Benennung, anzahlUebungsarten> benennungen{{
    {"vorzeichenregel", "Die Vorzeichenregel"},
    {"minus-negativ", "Minus eine negative Zahl"},
    {"plus-negativ", "Plus eine negative Zahl"},
    {"reihenfolge", "Die Rechenreihenfolge"},
}};
// One entry per Uebungsart with Rechenreihenfolge last; UebungsartAusWort turns a table index
// straight back into the kind, so the order must match the enum.
static_assert(benennungen.size() == static_cast<std::size_t>(Uebungsart::Rechenreihenfolge) + 1);

} // namespace

// An exhaustive switch over Fehler; Vorzeichen breaks out to the empty result.
std::optional<Uebungsart> UebungsartVon(Fehler fehler) {
    switch (fehler) {
    case Fehler::MinusMalMinus:
    case Fehler::MinusMalPlus:
    case Fehler::PlusMalMinus:
    case Fehler::MinusDurchMinus:
    case Fehler::MinusDurchPlus:
    case Fehler::PlusDurchMinus:
        return Uebungsart::Vorzeichenregel;
    case Fehler::MinusNegativeZahl:
        return Uebungsart::MinusNegativeZahl;
    case Fehler::PlusNegativeZahl:
        return Uebungsart::PlusNegativeZahl;
    case Fehler::VonLinksNachRechts:
    case Fehler::KlammernWeggelassen:
        return Uebungsart::Rechenreihenfolge;
    case Fehler::Vorzeichen:
        break;
    }
    return std::nullopt;
}

// Builds the full list of mistakes and asks whether any maps to this kind; an exercise whose only
// mistake is the wrong sign of the whole practises none.
bool Uebt(const Aufgabe& aufgabe, Uebungsart art) {
    const std::vector<Fehlrechnung> fehlrechnungen = Fehlrechnungen(aufgabe);
    return std::any_of(fehlrechnungen.begin(), fehlrechnungen.end(),
                       [&](const Fehlrechnung& f) { return UebungsartVon(f.tipp.fehler) == art; });
}

bool KannUeben(std::int32_t stufe, Uebungsart art) {
    assert(stufe >= 1 && stufe <= 4);
    // The sign rules need a multiplication (operator 2) or a division; every level subtracts and
    // adds, in any shape.
    return art != Uebungsart::Vorzeichenregel || HoechsterOperator(stufe) >= 2;
}

// art must be one of the four kinds, since the table is indexed by its value.
std::string_view Optionswort(Uebungsart art) {
    return benennungen[static_cast<std::size_t>(art)].wort;
}

// A linear search with an exact, case-sensitive match; an unknown word gives empty.
std::optional<Uebungsart> UebungsartAusWort(std::string_view wort) {
    for (std::size_t i = 0; i < benennungen.size(); ++i) {
        if (benennungen[i].wort == wort) {
            return static_cast<Uebungsart>(i);
        }
    }
    return std::nullopt;
}

std::string_view UebungsartName(Uebungsart art) {
    return benennungen[static_cast<std::size_t>(art)].name;
}

} // namespace minurix

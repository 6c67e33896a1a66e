// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lernhilfe/tipp.h"
#include "lernhilfe/uebungsart.h"
#include "spielstand.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace minurix {

// The kinds of hint that a teacher tells apart; the six sign rules are one kind, and so are
// both ways of ignoring the order of operations.
enum class Tippart : std::uint8_t {
    Vorzeichenregel,
    MinusNegativeZahl,
    PlusNegativeZahl,
    Rechenreihenfolge,
    Vorzeichen,
};
inline constexpr std::size_t anzahlTipparten = 5;

[[nodiscard]] Tippart TippartVon(Fehler fehler);

// What became of one kind of practice in a game.
struct Uebungszahlen {
    std::int32_t fehler = 0;          // wrong answers the kind explains, the third attempt's too
    std::int32_t gestellt = 0;        // practice exercises of the kind posed
    std::int32_t richtigImErsten = 0; // of those, right at the first attempt
    std::optional<bool> sicher;       // secure at the end; empty when it was never due

    friend bool operator==(const Uebungszahlen&, const Uebungszahlen&) = default;
};

// What a game comes to, counted as it is played, for the record a teacher reads afterwards.
// Every wrong answer counts once: under the kind of the hint it got, or as one without a hint.
struct Spielbilanz {
    std::int32_t startStufe = 1;
    std::int32_t gestellt = 0;                      // exercises posed
    std::array<std::int32_t, 3> richtigImVersuch{}; // solved at the 1st, 2nd, 3rd attempt
    std::int32_t verloren = 0;                      // lost after the third wrong answer
    std::int32_t punkte = 0;                        // as they stand after the last check
    std::int32_t stufe = 1;
    std::int32_t hoechsteStufe = 1;
    bool gewonnen = false;
    std::array<std::int32_t, anzahlTipparten> mitTipp{}; // indexed by Tippart
    std::int32_t ohneTipp = 0;
    std::array<Uebungszahlen, anzahlUebungsarten> uebung{}; // indexed by Uebungsart
    std::int32_t wiederholt = 0;                            // lost exercises posed again
    std::int32_t wiederholtGeloest = 0;                     // of those, solved
    std::vector<Uebungsart> schwerpunkt; // the teacher's focus; empty without one

    friend bool operator==(const Spielbilanz&, const Spielbilanz&) = default;
};

// At the game start, with the score it starts from.
void ZaehleSpielStart(Spielbilanz& bilanz, const Spielstand& stand);

// An exercise is posed.
void ZaehleAufgabe(Spielbilanz& bilanz);

// A check, with the score after it and the hint that the pupil was shown, if any.
void ZaehlePruefung(Spielbilanz& bilanz, const Spielstand& stand, Urteil urteil,
                    std::optional<Fehler> tipp);

// The exercise still on the board when the game ends: 0 or 1.
[[nodiscard]] std::int32_t OffenAmEnde(const Spielbilanz& bilanz);

} // namespace minurix

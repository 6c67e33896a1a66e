// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ergebnisleser.h"
#include "lernhilfe/uebungsart.h"
#include "zeitraum.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace minurix {

// A share as a fraction, so that it sorts and sums exactly; none where von is 0.
struct Anteil {
    std::int32_t richtig = 0;
    std::int32_t von = 0;

    friend bool operator==(const Anteil&, const Anteil&) = default;
};

// Where a pupil stands with a kind of practice at the end of the last game of the period.
// The game keeps nothing of the practice from one run to the next, so the last game's column
// "… sicher" tells it: "ja" is secure (it became due and 2 of its last 3 practice exercises were
// right at the first attempt), "nein" is due (a mistake made it due and it was not secure
// again by the end), "–" is never due (no mistake of the kind in that game). A last game of the
// earlier version, which has no such column, tells nothing.
enum class Artstand : std::uint8_t {
    Sicher,
    Faellig,
    NieFaellig,
    Unbekannt,
};
inline constexpr std::size_t anzahlArtstaende = 4;

struct Artzeile {
    Artstand stand = Artstand::Unbekannt;
    std::int32_t fehler = 0; // over the games of the period that count the practice

    friend bool operator==(const Artzeile&, const Artzeile&) = default;
};

// One pupil's row: the games of the period that carry the login name (the name the pupil gave
// where the record comes from the web page).
struct Schuelerzeile {
    std::string name;
    std::int32_t spiele = 0;
    std::int64_t spielzeit = 0;            // seconds, the durations added up
    std::optional<Zeitpunkt> letztesSpiel; // the start of the game that began last
    std::optional<std::int32_t> hoechsteStufe;
    Anteil ersterVersuch; // right at the 1st attempt of the exercises solved or lost
    std::int32_t verloren = 0;
    std::array<Artzeile, anzahlUebungsarten> arten{}; // indexed by Uebungsart
    // The share right at the first attempt game by game, in the order of their start.
    std::vector<Anteil> verlauf;

    friend bool operator==(const Schuelerzeile&, const Schuelerzeile&) = default;
};

// A row for every pupil that any record names, in the order of the names; one that has not
// played in the period has a row without games, so that the teacher sees who has not.
[[nodiscard]] std::vector<Schuelerzeile> Uebersicht(const std::vector<Spiel>& spiele,
                                                    Zeitraum zeitraum, Zeitpunkt jetzt);

// For the class's chart: for each kind of practice (by Uebungsart) how many pupils stand where
// (by Artstand).
using Artdiagramm = std::array<std::array<std::int32_t, anzahlArtstaende>, anzahlUebungsarten>;
[[nodiscard]] Artdiagramm DiagrammDerArten(const std::vector<Schuelerzeile>& zeilen);

} // namespace minurix

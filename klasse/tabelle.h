// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "uebersicht.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace minurix {

// The overview's columns, in the order the table shows them.
enum class Uebersichtsspalte : std::uint8_t {
    Name,
    Spiele,
    Spielzeit,
    LetztesSpiel,
    HoechsteStufe,
    ErsterVersuch,
    Verloren,
    Vorzeichenregel, // the kinds of practice in the order of Uebungsart
    MinusNegativeZahl,
    PlusNegativeZahl,
    Rechenreihenfolge,
};

// Sorts the rows by a column, smallest first or largest first. A kind of practice sorts never
// due before secure before due, and within each by the mistakes made; names sort as a German
// dictionary does, ä with a and ß with ss. A row that has no value in the column (no game, no
// exercise over, or a kind the record tells nothing of) comes last either way; rows that are
// equal in the column follow their names.
void SortiereUebersicht(std::vector<Schuelerzeile>& zeilen, Uebersichtsspalte spalte,
                        bool absteigend);

// The share in whole per cent, rounded half up; none where no exercise was over.
[[nodiscard]] std::optional<std::int32_t> Prozent(Anteil anteil);

// A kind's state in words, for the table beside its colour: "sicher", "fällig", "nie fällig",
// "keine Angabe".
[[nodiscard]] std::string_view ArtstandWort(Artstand stand);

// The table as CSV for a spreadsheet, as the results file is written: the byte order mark,
// German column names, ";" between the fields, CRLF after every line; a value that is missing
// is an empty field.
[[nodiscard]] std::string UebersichtAlsCsv(const std::vector<Schuelerzeile>& zeilen);

} // namespace minurix

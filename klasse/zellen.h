// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "klasse.h"
#include "klassenbestand.h"
#include "tabelle.h"
#include "uebersicht.h"
#include "zeitraum.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace minurix {

// What the teacher reads in the overview, cell by cell, beside the figures of uebersicht.h:
// every word and number the page writes, so that a face shows them and decides none.

inline constexpr std::size_t anzahlUebersichtsspalten = 11;

// The heading of a column, as "Höchste Stufe"; a kind of practice as the results file names it.
[[nodiscard]] std::string_view Spaltenname(Uebersichtsspalte spalte);

// "heute", "diese Woche", "alle".
[[nodiscard]] std::string_view ZeitraumName(Zeitraum zeitraum);

// Seconds as hours and minutes, rounded to the minute: "1 Std. 5 Min.", "2 Std.", "40 Min.";
// "0 Min." for none, and "unter 1 Min." for less than half a minute of play.
[[nodiscard]] std::string SpielzeitText(std::int64_t sekunden);

// The day a moment falls on where the overview is looked at, minutenOstwaerts east of UTC, as
// "17.12.2026": the day that the period counts it on.
[[nodiscard]] std::string DatumText(Zeitpunkt zeit, std::int32_t minutenOstwaerts);

// "73 %"; "–" where no exercise was over.
[[nodiscard]] std::string ProzentText(Anteil anteil);

// A kind's cell in words, whatever its colour: "fällig, 4 Fehler", "sicher, 1 Fehler",
// "nie fällig"; the mistakes only where there were some.
[[nodiscard]] std::string ArtzellenText(Artzeile art);

// A pupil's row, the cells in the order of Uebersichtsspalte. A pupil without a game in the
// period has "–" wherever there is nothing to say, the kinds too.
[[nodiscard]] std::array<std::string, anzahlUebersichtsspalten>
Zellen(const Schuelerzeile& zeile, std::int32_t minutenOstwaerts);

// The games that a pupil's line shows at most, the last of them: a school year's, some 330,
// are all there, and a file of 70,000 games of one made-up name draws no 70,000 points.
inline constexpr std::size_t verlaufHoechstens = 500;

// The share right at the first attempt game by game, in words for a screen reader and the
// printout: "Spiel 1: 50 %; Spiel 2: –; Spiel 3: 100 %"; of more than verlaufHoechstens games
// the last ones, "Die letzten 500 von 70.000 Spielen: Spiel 69.501: 50 %; …".
[[nodiscard]] std::string VerlaufInWorten(const std::vector<Anteil>& verlauf);

// The same as a line in a box of breite x hoehe units, y downwards: a point for each game that
// had an exercise over, at its share (100 % at the top); the games spread evenly across, the
// last verlaufHoechstens of them.
struct Verlaufspunkt {
    double x = 0;
    double y = 0;
};
struct Verlaufsbild {
    double breite = 0;
    double hoehe = 0;
    double oben = 0;  // the y of 100 %
    double unten = 0; // the y of 0 %
    std::vector<Verlaufspunkt> punkte;
};
[[nodiscard]] Verlaufsbild VerlaufAlsLinie(const std::vector<Anteil>& verlauf);

// One kind's bar of the class's chart in words: "Vorzeichenregel: 2 sicher, 1 fällig,
// 2 nie fällig, 0 keine Angabe".
[[nodiscard]] std::string
ArtbalkenInWorten(Uebungsart art, const std::array<std::int32_t, anzahlArtstaende>& anzahl);

// What the overview shows in one sentence: "Diese Woche: 6 Spiele von 3 der 5 Schülerinnen und
// Schüler, aus 9 Dateien."; "Noch keine Datei geöffnet." before the first.
[[nodiscard]] std::string Zusammenfassung(const std::vector<Schuelerzeile>& zeilen,
                                          Zeitraum zeitraum, std::size_t dateien);

// A count as German writes it, with a dot between the thousands: "129.980".
[[nodiscard]] std::string ZahlText(std::uint64_t zahl);

// The lines that are no record named with their reason in all files together; each file names
// at most behalteneZeilenfehler of them. Beyond that a file tells how many more there are, so
// that every file is named however many of them a class folder holds.
inline constexpr std::size_t genannteZeilenfehler = 100;

// What the files said beside their records, a line each, the files in the order of their
// names (a folder's come in the order of its file system): "kaputt.csv, Zeile 7: Die Zeile hat
// 5 Felder, …", "notizen.csv: Die Datei ist keine Ergebnisdatei: …", then "kaputt.csv: und
// 129.980 weitere Zeilen, die keine Datensätze sind." where a file has more than it names, or
// "alt.csv: 37 Zeilen sind keine Datensätze." once the lines named are used up. Files that said
// nothing else have no line.
[[nodiscard]] std::vector<std::string> Befundzeilen(const std::vector<Dateibefund>& befunde);

// How far the files are read, for a reading that takes a while: "Die Dateien werden gelesen:
// 45 % von 120 MB, gerade „7b/ergebnisse.csv“."
[[nodiscard]] std::string LesestandText(const Lesestand& stand);

// The rows that the table shows at most, in the order chosen: far more pupils than a school's
// year has, and few enough that a tablet's browser lays the table out at once. A file of
// 70,000 made-up names would take it minutes; the table's CSV has every row.
inline constexpr std::size_t gezeigteZeilen = 1000;

// Where the table shows only the first gezeigteZeilen of the rows, the sentence that says so:
// "Die Tabelle zeigt die ersten 1.000 der 70.001 Schülerinnen und Schüler in dieser Ordnung;
// alle stehen in der Tabelle als CSV." Nothing for fewer rows.
[[nodiscard]] std::optional<std::string> Tabellenhinweis(std::size_t zeilen);

// The games of the rows, as the page counts what it shows.
[[nodiscard]] std::int32_t SpieleDerZeilen(const std::vector<Schuelerzeile>& zeilen);

// The name of the table's download.
inline constexpr std::string_view csvDateiname = "klassenuebersicht.csv";

} // namespace minurix

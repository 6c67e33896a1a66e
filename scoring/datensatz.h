// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "spielbilanz.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace minurix {

// A moment as the clock on the wall shows it where the game was played.
struct Zeitpunkt {
    std::int64_t sekunden = 0;         // since 1970-01-01T00:00:00Z
    std::int32_t minutenOstwaerts = 0; // the local offset from UTC, -1439..1439

    friend bool operator==(const Zeitpunkt&, const Zeitpunkt&) = default;
};

// What the record says of a game besides its play.
struct Umstaende {
    Zeitpunkt beginn;
    Zeitpunkt ende;
    std::string anmeldename;
    std::string rechner;
    std::string version;

    friend bool operator==(const Umstaende&, const Umstaende&) = default;
};

// The host column of a record made in a web browser, which tells the page no host name.
inline constexpr std::string_view rechnerImBrowser = "Browser";

// The results file is CSV as a German spreadsheet opens it: UTF-8, ";" between the fields, CRLF
// after every line, a field quoted where it holds a ";", a ",", a tab, a quote or a line end.

// What a new or empty file begins with: the byte order mark, by which a spreadsheet knows the
// file for UTF-8, and the line of column names.
[[nodiscard]] std::string Dateianfang();

// The names of the columns in their order. The earlier version wrote the first
// spaltenFruehererFassung of them; the later ones stand after them, so that a file begun by it
// keeps its columns where they were.
[[nodiscard]] std::vector<std::string> Spaltennamen();
inline constexpr std::size_t spaltenFruehererFassung = 23;

// A field of a line: quoted where it holds a ";", a ",", a tab, a quote or a line end, its quotes
// doubled.
[[nodiscard]] std::string CsvFeld(std::string_view text);

// A name that a person typed, as it goes into a field: one that a spreadsheet would take as a
// formula gets an apostrophe before it, so that a spreadsheet keeps it as text and runs nothing
// that a pupil wrote; the name after it stays as typed. That is a name beginning with a tab or
// a carriage return, or whose first character after any white space (Unicode's, and U+FEFF) is
// "=", "+", "-" or "@", their full-width or small forms, or the minus sign U+2212: a
// spreadsheet may trim the space first, and an input method may turn the other forms into the
// plain signs.
[[nodiscard]] std::string AlsText(std::string_view name);

// A kind of practice as the columns name it, as "Minus negative Zahl".
[[nodiscard]] std::string_view Artname(Uebungsart art);

// One game's line, with its line end.
[[nodiscard]] std::string Datensatz(const Spielbilanz& bilanz, const Umstaende& umstaende);

// The local time in ISO 8601 with its offset from UTC, as 2026-03-02T08:15:00+01:00.
[[nodiscard]] std::string IsoZeit(Zeitpunkt zeit);

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scoring/spielbilanz.h"

#include <ctime>
#include <string>

namespace minurix {

// What the record says of a game besides its play.
struct Umstaende {
    std::time_t beginn = 0;
    std::time_t ende = 0;
    std::string anmeldename;
    std::string rechner;
    std::string version;
};

// The results file is CSV as a German spreadsheet opens it: UTF-8, ";" between the fields, CRLF
// after every line, a field quoted where it holds a ";", a quote or a line end.

// What a new or empty file begins with: the byte order mark, by which a spreadsheet knows the
// file for UTF-8, and the line of column names.
[[nodiscard]] std::string Dateianfang();

// One game's line, with its line end.
[[nodiscard]] std::string Datensatz(const Spielbilanz& bilanz, const Umstaende& umstaende);

// The local time in ISO 8601 with its offset from UTC, as 2026-03-02T08:15:00+01:00.
[[nodiscard]] std::string IsoZeit(std::time_t zeit);

} // namespace minurix

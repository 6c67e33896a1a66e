// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace minurix::sqlitespeicher {

// The database's file in the data folder.
inline constexpr const char* datenbankName = "minurix.sqlite";

// The path of the database file in ordner, made ready for SQLite to open: the folder made with
// mode 0700 where it is missing (its parent must be there), the file made where it is missing
// and set to mode 0600, as pupils' results are personal data. A link in place of the file, or
// of the files that SQLite keeps beside it, is refused, as whoever may write into the folder
// could point it at another file; a link to the folder is followed. Throws
// klassenraum::SpeicherFehler with the reason in German.
[[nodiscard]] std::filesystem::path BereiteDatenbankdatei(const std::filesystem::path& ordner);

} // namespace minurix::sqlitespeicher

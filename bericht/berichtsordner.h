// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace minurix {

// The class folder: each game's record as a file of its own, the results file's beginning and
// the one record, so that any of them opens in a spreadsheet as it is. A record is written under
// a temporary name in the folder, synced, and then renamed, so that no reader ever sees half a
// record and no lock is needed on any share. The file is readable and writable by its owner and
// readable by the folder's group only, whatever the umask: in a folder with the setgid bit that
// is the teachers' group.

// Whether --bericht names a folder: one that is there, or any path that ends with "/".
[[nodiscard]] bool IstBerichtsordner(const std::string& pfad);

// Before the game: whether the folder takes a record, tried with an empty file that is removed
// again. Empty, or one German sentence that says what is wrong.
[[nodiscard]] std::optional<std::string> PruefeBerichtsordner(const std::string& ordner);

// The record's file name: the login, the host, the start in local time and the process, as
// "anna_pc07_2026-03-02T081500+0100_4711.csv". Two games of one pupil in the same second differ
// by their host or, on one machine, by their process. A "/" of a name becomes "_", and so does a
// leading ".", which would hide the file.
[[nodiscard]] std::string Satzname(const std::string& anmeldename, const std::string& rechner,
                                   std::time_t beginn, long prozess);

// Writes inhalt as the file name in the folder; where another file has that name already, a
// number is put before ".csv". Empty, or the German sentence of the failure; no temporary file
// is left behind either way.
[[nodiscard]] std::optional<std::string> LegeAb(const std::string& ordner, const std::string& name,
                                                std::string_view inhalt);

} // namespace minurix

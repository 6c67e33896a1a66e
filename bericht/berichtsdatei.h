// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace minurix {

// The results file that a class shares, perhaps from many machines at once. It is only ever
// appended to: each record goes with a single write under an exclusive lock, so that records
// never interleave and the file's beginning is written once. The path is opened anew for each
// record, and again when the lock comes after the file was renamed, removed or replaced in the
// wait, so that a file the teacher has replaced during the lesson gets it; the path's bytes
// are used as they are given.

// Before the game: whether a record could be appended at this path. Opens the file as the end
// of the game will (creating it where missing, unless others write in its folder), then closes
// it. Empty, or one German sentence that says what is wrong with the path.
[[nodiscard]] std::optional<std::string> PruefeBerichtsdatei(const std::string& pfad);

struct Anhaengen {
    // The record is not, or not wholly, in the file: one German sentence.
    std::optional<std::string> fehler;
    // It is there, but something the reader should know (written without the lock).
    std::optional<std::string> warnung;
};

// At the end of the game: opens the file that the path names now, by its path, and appends the
// record under the lock (after `anfang` where the file is empty; after CRLF where the last line
// has none).
[[nodiscard]] Anhaengen HaengeAn(const std::string& pfad, std::string_view anfang,
                                 std::string_view datensatz);

} // namespace minurix

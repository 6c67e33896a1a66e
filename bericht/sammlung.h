// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace minurix {

// Where the collection goes, as it is made: the text of one results file in pieces, and one
// German sentence for each file or line that is left out, as it is found, so that a folder full
// of other files takes no memory for them.
struct Sammelziel {
    std::function<void(std::string_view)> csv;
    std::function<void(const std::string&)> ausgelassen;
};

// The records of a class folder as one results file, for a teacher's spreadsheet or a script:
// the results file's beginning once, then every game in the order of its start. Every file is
// read as the class overview reads it, line by line through its reader, but those whose name
// begins with a dot, which a game is still writing; a line that is no record and a file that is
// no results file are left out, and so is a link, which is not followed. A file is judged by its
// first bytes before more of it is read, and never held whole; one beyond the overview's bound
// is not read at all, nor is one that would take the files read together beyond it. Gives the
// number of files and lines left out, or the sentence that says why the folder cannot be read,
// and then nothing went to the target.
[[nodiscard]] std::variant<std::size_t, std::string> Sammle(const std::string& ordner,
                                                            const Sammelziel& ziel);

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace minurix {

// The records of a class folder as one results file, for a teacher's spreadsheet or a script.
struct Sammlung {
    // The results file's beginning once, then every record in the order of its start.
    std::string csv;
    // One German sentence for each file that is no record and was left out.
    std::vector<std::string> fehler;
};

// Reads every file of the folder but those whose name begins with a dot, which a game is still
// writing. A record is a file of exactly the results file's beginning and one line whose fields
// are the header's. Otherwise the sentence that says why the folder cannot be read.
[[nodiscard]] std::variant<Sammlung, std::string> Sammle(const std::string& ordner);

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ergebnisleser.h"

#include <string>
#include <string_view>
#include <vector>

namespace minurix {

// A file as the teacher opened it: its name to tell it by, and its bytes.
struct Eingelesen {
    std::string name; // the file's name, or its path within a folder opened, with "/"
    std::string text;
};

// What a file that was opened says beside its records.
struct Dateibefund {
    std::string name;
    std::optional<std::string> keineErgebnisdatei;
    std::vector<Zeilenfehler> fehler;
};

// The games of a class from all the files opened, and what each file said beside them.
struct Klasse {
    // Each game once, however many files hold its record: the shared file and the class folder
    // both have it, or a file was opened twice. In the order of the files and their lines.
    std::vector<Spiel> spiele;
    std::vector<Dateibefund> befunde; // one for each file read, in the order given
};

// Whether a file is passed over without a word, as --sammle passes it over: its name begins
// with a dot, as a record that a game is still writing into the class folder, or a system's own
// file such as .DS_Store.
[[nodiscard]] bool WirdUebergangen(std::string_view name);

[[nodiscard]] Klasse LiesKlasse(const std::vector<Eingelesen>& dateien);

} // namespace minurix

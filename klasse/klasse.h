// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ergebnisleser.h"

#include <string>
#include <vector>

namespace minurix {

// A file as the teacher opened it: its name to tell it by, and its bytes.
struct Eingelesen {
    std::string name;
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
    std::vector<Dateibefund> befunde; // one for each file, in the order given
};

[[nodiscard]] Klasse LiesKlasse(const std::vector<Eingelesen>& dateien);

} // namespace minurix

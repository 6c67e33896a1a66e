// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ergebnisleser.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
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
    std::vector<Zeilenfehler> fehler; // the first of the lines that are no record
    std::size_t weitereFehler = 0;    // and how many more there are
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

// Gathers a class file by file, as the files are read, each game once.
class Klassensammler {
public:
    // A file's games that are not in the class yet, and what it said beside them.
    void Nimm(std::string name, Ergebnisdatei datei);
    // Some of a file's games, while it is being read; Nimm takes the rest with its findings.
    void NimmSpiele(std::vector<Spiel> spiele);
    // A file that was not read, with the reason; it comes after the files read.
    void NenneUngelesen(Dateibefund befund);

    [[nodiscard]] const Klasse& Gesammelt() const { return klasse_; }

private:
    Klasse klasse_;
    std::size_t ungelesen_ = 0; // the last befunde
    // Two lines are one record when they say the same: every field that this version writes
    // of a game, and whether the line had the practice's columns. The games are compared field
    // by field as read, which tells the same as the lines written anew would, at a small part
    // of the cost; the line's bytes as read would not do, since the same record may be quoted
    // differently or carry a later version's further fields. Each game's place in
    // klasse_.spiele, by a spread of some of its fields.
    std::unordered_multimap<std::size_t, std::size_t> gesehen_;
};

[[nodiscard]] Klasse LiesKlasse(const std::vector<Eingelesen>& dateien);

} // namespace minurix

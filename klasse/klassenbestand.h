// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "klasse.h"
#include "lesegrenze.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace minurix {

// The files a teacher opens in one sitting of the overview, as they come in. Each file is asked
// for before its bytes are read: one passed over or beyond the bound is never read. The class is
// read from all of them together once after each change, so that a record seen twice counts once.
class Klassenbestand {
public:
    // Whether the file is to be read and handed to FuegeHinzu. Not where it is passed over
    // (WirdUebergangen), which says nothing, nor beyond the bound, which is named with its reason.
    [[nodiscard]] bool Nimm(const std::string& name, std::uint64_t groesse);

    // The bytes of a file that Nimm took.
    void FuegeHinzu(std::string name, std::string text);

    // A file that Nimm took and that could not be read after all: a file of a class folder that
    // a game renamed or removed meanwhile, or one the teacher may not read.
    void NichtLesbar(std::string name);

    // The class starts again with no file.
    void Leere();

    // The files opened that are not passed over, read or not.
    [[nodiscard]] std::size_t Dateien() const { return dateien_.size() + nichtGelesen_.size(); }

    // The games of the files read, and what every file said beside them.
    [[nodiscard]] const Klasse& Gelesen() const;

private:
    Lesegrenze grenze_;
    std::vector<Eingelesen> dateien_;
    std::vector<Dateibefund> nichtGelesen_; // with the reason
    mutable Klasse klasse_;
    mutable bool gelesen_ = true;
};

} // namespace minurix

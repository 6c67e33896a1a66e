// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ergebnisleser.h"

#include <cstddef>
#include <string>
#include <vector>

namespace minurix {

// A results file read a step at a time, each step some bytes of whole lines, so that a browser
// page between the steps stays responsive and tells how far it is. What it comes to is what
// LiesErgebnisdatei makes of the whole text, with the lines numbered in the whole file.
class Schrittleser {
public:
    explicit Schrittleser(std::string text) : text_(std::move(text)) {}

    // Reads the lines of the next bytes or so, at least one line; true once the file is read.
    bool Weiter(std::size_t bytes);

    [[nodiscard]] bool Fertig() const { return fertig_; }
    [[nodiscard]] std::size_t Gelesen() const { return pos_; } // bytes
    [[nodiscard]] std::size_t Groesse() const { return text_.size(); }

    // The games read since the last call, taken out of what Ergebnis gives, so that they go
    // into the class a step at a time too.
    [[nodiscard]] std::vector<Spiel> NimmSpiele();

    // What the file came to, once Fertig(), without the games taken; the leser is empty then.
    [[nodiscard]] Ergebnisdatei Ergebnis() &&;

private:
    std::string text_;
    std::size_t pos_ = 0;
    std::size_t kopfEnde_ = 0;     // the header's line, with its line end
    std::size_t zeilennummer_ = 1; // of the line at pos_
    bool fertig_ = false;
    Ergebnisdatei datei_;
};

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scoring/datensatz.h"
#include "scoring/spielbilanz.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace minurix {

// One game as a line of a results file tells it.
struct Spiel {
    Spielbilanz bilanz;
    Umstaende umstaende;
    // The line has the practice's columns; a line of the earlier version has not, and then
    // bilanz says nothing of the practice, the repeated exercises and the focus.
    bool mitUebung = true;

    friend bool operator==(const Spiel&, const Spiel&) = default;
};

// A line that is not a record, with the number of the line it begins on, from 1.
struct Zeilenfehler {
    std::size_t zeile = 0;
    std::string grund; // a German sentence for the teacher
};

// The lines that are no record that a file keeps with their reason; the rest are counted. A
// teacher reads the first few to see what is wrong, and a pupil's file of 130,000 lines of
// nonsense must not take the overview's memory and screen.
inline constexpr std::size_t behalteneZeilenfehler = 20;

// What the text of one results file comes to.
struct Ergebnisdatei {
    // Why the text is no results file at all, a German sentence; then nothing else is read.
    std::optional<std::string> keineErgebnisdatei;
    std::vector<Spiel> spiele;        // in the order of their lines
    std::vector<Zeilenfehler> fehler; // the first behalteneZeilenfehler, in the order of the lines
    std::size_t weitereFehler = 0;    // the lines after those that are no record either

    void NimmFehler(Zeilenfehler zeile) {
        if (fehler.size() < behalteneZeilenfehler) {
            fehler.push_back(std::move(zeile));
        } else {
            ++weitereFehler;
        }
    }

    // What the lines that follow in the same file come to, read apart from these: the broken
    // lines under the same bound, as if the file had been read whole.
    void NimmFortsetzung(Ergebnisdatei folgendes) {
        if (folgendes.keineErgebnisdatei) {
            keineErgebnisdatei = std::move(folgendes.keineErgebnisdatei);
        }
        for (Spiel& spiel : folgendes.spiele) {
            spiele.push_back(std::move(spiel));
        }
        for (Zeilenfehler& zeile : folgendes.fehler) {
            NimmFehler(std::move(zeile));
        }
        weitereFehler += folgendes.weitereFehler;
    }
};

// Reads a results file as the game writes it: the shared file, also one begun by the earlier
// version and continued by this one, a class folder's record file, and the page's download.
// The byte order mark may be missing, a line may end in LF alone, and a header line again
// further down (files joined by a script) is passed over, as are empty lines. A record has the
// earlier version's fields or all of this one's; further fields, which a later version would
// append, are passed over. A line that is not a record is told and the rest is read.
[[nodiscard]] Ergebnisdatei LiesErgebnisdatei(std::string_view text);

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ergebnisleser.h"
#include "ergebnisstrom.h"
#include "klasse.h"
#include "lesegrenze.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace minurix {

// How far the files handed over are read.
struct Lesestand {
    // Bytes of the files handed over since all were last read: those read, and all of them.
    std::uint64_t gelesen = 0;
    std::uint64_t zuLesen = 0;
    std::string datei; // the one being read
};

// The files a teacher opens in one sitting of the overview, as they come in. Each file is asked
// for before its bytes are read: one passed over or beyond the bound is never read. The files
// handed over are read a step at a time, each game once in the class.
class Klassenbestand {
public:
    // The bytes that one step reads, of one file or of several small ones: in the page's
    // WebAssembly some 1,500 games, well within a tenth of a second, so that the page answers
    // the teacher between the steps.
    static constexpr std::size_t schritt = std::size_t{256} << 10;

    // Whether the file is to be read and handed to FuegeHinzu. Not where it is passed over
    // (WirdUebergangen), which says nothing, nor beyond the bound, which is named with its reason.
    [[nodiscard]] bool Nimm(const std::string& name, std::uint64_t groesse);

    // The bytes of a file that Nimm took, to be read by the steps of LiesWeiter.
    void FuegeHinzu(std::string name, std::string text);

    // A file that Nimm took and that could not be read after all: a file of a class folder that
    // a game renamed or removed meanwhile, or one the teacher may not read.
    void NichtLesbar(std::string name);

    // The class starts again with no file.
    void Leere();

    // Reads one step of the files handed over; true once all of them are read.
    bool LiesWeiter();
    [[nodiscard]] bool AllesGelesen() const { return warten_.empty(); }
    [[nodiscard]] Lesestand Stand() const;

    // The files opened that are not passed over, read or not.
    [[nodiscard]] std::size_t Dateien() const { return dateien_; }

    // The games of the files read so far, and what every file said beside them.
    [[nodiscard]] const Klasse& Bisher() const { return sammler_.Gesammelt(); }
    // The same once every file handed over is read.
    [[nodiscard]] const Klasse& Gelesen();

private:
    // A file handed over, read by its stream a step's bytes at a time.
    struct Wartend {
        std::string name;
        std::string text;
        std::size_t gelesen = 0; // bytes of text
        Ergebnisstrom strom;
        Ergebnisdatei datei; // what its lines read so far came to, without the games
    };

    // What some of the lines of the file came to.
    void Nimm(Wartend& wartend, Ergebnisdatei teil);

    Lesegrenze grenze_;
    std::size_t dateien_ = 0;
    std::deque<Wartend> warten_;
    std::uint64_t zuLesen_ = 0; // bytes of the files handed over since all were last read
    std::uint64_t gelesen_ = 0; // of them, in the files read to their end
    Klassensammler sammler_;
};

} // namespace minurix

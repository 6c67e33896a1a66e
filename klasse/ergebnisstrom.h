// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ergebnisleser.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace minurix {

// A results file read as its bytes come from a drive, a piece at a time, so that it is never
// held whole: its first line is judged before more of it is asked for, and only the lines not
// yet whole are kept. Each run of whole lines is read by LiesErgebnisdatei under the file's own
// first line, so that every line comes to the same game or the same reason, with the same
// number, as in the whole file. Every piece tells every line that is no record among the lines
// it made whole, so that --sammle names each one as it comes; the class overview keeps the
// first of a file by Ergebnisdatei::NimmFortsetzung.
class Ergebnisstrom {
public:
    // The first line is judged once it is whole or once this much has come: the header is
    // about 1 KB, and a file whose first line is longer is none.
    static constexpr std::size_t kopfHoechstens = std::size_t{64} << 10;

    // The next bytes of the file, and what the lines made whole by them come to, each line that
    // is no record in fehler (weitereFehler stays 0). Once keineErgebnisdatei is set, the file
    // is not to be read further.
    [[nodiscard]] Ergebnisdatei Lies(std::string_view stueck);

    // The file has ended: what its lines not yet read come to.
    [[nodiscard]] Ergebnisdatei Ende();

private:
    enum class Stand { Kopf, Zeilen, KeineErgebnisdatei };

    Ergebnisdatei LiesGanzeZeilen(bool ende);
    // The bytes of bereich that the first line takes once it is whole and the header, 0 until
    // then or where it is none (and befund says why).
    std::size_t PruefeKopf(std::string_view bereich, bool ende, Ergebnisdatei& befund);
    // The bytes of bereich in whole lines, which are read into befund.
    std::size_t LiesZeilen(std::string_view bereich, bool ende, Ergebnisdatei& befund);
    void LiesStueck(std::string_view stueck, std::size_t ersteZeile, Ergebnisdatei& befund) const;

    Stand stand_ = Stand::Kopf;
    std::string kopf_;           // the first line with its line end, once it is the header
    std::size_t kopfzeilen_ = 0; // the lines of the text that the header takes, 1 as written
    std::string rest_;           // what has come after the lines read, from a line's beginning
    std::size_t zeile_ = 1;      // the number of rest_'s first line
    std::size_t versucht_ = 0;   // the size of rest_ when it was last read; its line not whole
};

} // namespace minurix

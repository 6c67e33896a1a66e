// SPDX-License-Identifier: GPL-3.0-or-later
#include "schrittleser.h"

#include "csvzeilen.h"

#include <string_view>
#include <utility>

namespace minurix {

bool Schrittleser::Weiter(std::size_t bytes) {
    if (fertig_) {
        return true;
    }
    // The step ends where a line ends, as the reader of the whole text takes the lines apart: a
    // line end within quotes belongs to its field.
    const std::string_view rest = std::string_view(text_).substr(pos_);
    CsvZerleger zerleger(rest);
    do {
        zerleger.Uebergehe();
        if (pos_ == 0 && kopfEnde_ == 0) {
            kopfEnde_ = zerleger.Stelle();
        }
    } while (!zerleger.AmEnde() && zerleger.Stelle() < bytes);
    const std::string_view schritt = rest.substr(0, zerleger.Stelle());

    if (pos_ == 0) {
        datei_ = LiesErgebnisdatei(schritt);
        fertig_ = datei_.keineErgebnisdatei.has_value();
    } else {
        // The header before the step's lines, so that the reader of the whole text reads them
        // as it would within the file: as the lines from the second on.
        std::string mitKopf(text_, 0, kopfEnde_);
        mitKopf += schritt;
        Ergebnisdatei teil = LiesErgebnisdatei(mitKopf);
        for (Spiel& spiel : teil.spiele) {
            datei_.spiele.push_back(std::move(spiel));
        }
        for (Zeilenfehler& fehler : teil.fehler) {
            fehler.zeile += zeilennummer_ - 2;
            datei_.NimmFehler(std::move(fehler));
        }
        datei_.weitereFehler += teil.weitereFehler;
    }
    pos_ += schritt.size();
    zeilennummer_ += zerleger.Zeilennummer() - 1;
    fertig_ = fertig_ || pos_ >= text_.size();
    return fertig_;
}

std::vector<Spiel> Schrittleser::NimmSpiele() {
    return std::exchange(datei_.spiele, {});
}

Ergebnisdatei Schrittleser::Ergebnis() && {
    text_.clear();
    text_.shrink_to_fit();
    return std::move(datei_);
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ergebnisstrom.h"

#include "csvzeilen.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace minurix {

namespace {

// The lines read by one call of LiesErgebnisdatei: few enough that the reader's header, read
// again for each of them, costs little beside them.
constexpr std::size_t zeilenJeStueck = 64;

} // namespace

Ergebnisdatei Ergebnisstrom::Lies(std::string_view stueck) {
    if (stand_ == Stand::KeineErgebnisdatei) {
        return {};
    }
    rest_.append(stueck);
    // What has come ends inside a line that was found cut off already; it is read again only
    // once what has come has doubled, so that a line that never ends is not read again for
    // every piece. The first line is judged at kopfHoechstens at the latest.
    const std::size_t bis =
        stand_ == Stand::Kopf ? std::min(2 * versucht_, kopfHoechstens) : 2 * versucht_;
    if (rest_.size() < bis) {
        return {};
    }
    return LiesGanzeZeilen(false);
}

Ergebnisdatei Ergebnisstrom::Ende() {
    if (stand_ == Stand::KeineErgebnisdatei) {
        return {};
    }
    return LiesGanzeZeilen(true);
}

Ergebnisdatei Ergebnisstrom::LiesGanzeZeilen(bool ende) {
    Ergebnisdatei befund;
    std::string_view bereich = rest_;
    if (!ende) {
        // Only up to the last line end can a line be whole: what follows may go on.
        const std::size_t zeilenende = bereich.rfind('\n');
        bereich = bereich.substr(0, zeilenende == std::string_view::npos ? 0 : zeilenende + 1);
    }
    std::size_t genommen = 0;
    if (stand_ == Stand::Kopf) {
        genommen = PruefeKopf(bereich, ende, befund);
        if (stand_ != Stand::Zeilen) {
            if (stand_ == Stand::KeineErgebnisdatei) {
                rest_ = std::string();
            }
            versucht_ = rest_.size();
            return befund;
        }
    }
    genommen += LiesZeilen(bereich.substr(genommen), ende, befund);
    rest_.erase(0, genommen);
    versucht_ = rest_.size();
    return befund;
}

std::size_t Ergebnisstrom::PruefeKopf(std::string_view bereich, bool ende, Ergebnisdatei& befund) {
    CsvZerleger zerleger(bereich);
    const bool ganz = !bereich.empty() && !zerleger.Naechste().abgeschnitten;
    if (!ganz && !ende && rest_.size() < kopfHoechstens) {
        return 0;
    }
    if (!ganz) {
        // All that there is of the file, or more than a header takes, without a whole first
        // line: the reader says why that is no results file.
        befund = LiesErgebnisdatei(std::string_view(rest_).substr(0, kopfHoechstens));
        assert(befund.keineErgebnisdatei);
        stand_ = Stand::KeineErgebnisdatei;
        return 0;
    }
    const std::string_view kopf = bereich.substr(0, zerleger.Stelle());
    befund = LiesErgebnisdatei(kopf);
    if (befund.keineErgebnisdatei) {
        stand_ = Stand::KeineErgebnisdatei;
        return 0;
    }
    kopf_ = kopf;
    kopfzeilen_ = zerleger.Zeilennummer() - 1;
    zeile_ = zerleger.Zeilennummer();
    stand_ = Stand::Zeilen;
    return kopf.size();
}

std::size_t Ergebnisstrom::LiesZeilen(std::string_view bereich, bool ende, Ergebnisdatei& befund) {
    CsvZerleger zerleger(bereich);
    std::size_t ganz = 0;     // the bytes of the whole lines
    std::size_t nachGanz = 1; // the number, within bereich, of the line after them
    std::size_t anfang = 0;   // where the lines not yet read begin
    std::size_t anfangZeile = 1;
    std::size_t zeilen = 0;
    while (!zerleger.AmEnde()) {
        if (zerleger.Naechste().abgeschnitten && !ende) {
            break;
        }
        ganz = zerleger.Stelle();
        nachGanz = zerleger.Zeilennummer();
        if (++zeilen == zeilenJeStueck) {
            LiesStueck(bereich.substr(anfang, ganz - anfang), zeile_ + anfangZeile - 1, befund);
            anfang = ganz;
            anfangZeile = nachGanz;
            zeilen = 0;
        }
    }
    if (ganz > anfang) {
        LiesStueck(bereich.substr(anfang, ganz - anfang), zeile_ + anfangZeile - 1, befund);
    }
    zeile_ += nachGanz - 1;
    return ganz;
}

void Ergebnisstrom::LiesStueck(std::string_view stueck, std::size_t ersteZeile,
                               Ergebnisdatei& befund) const {
    Ergebnisdatei gelesen = LiesErgebnisdatei(kopf_ + std::string(stueck));
    // Under the header, the piece's first line is the text's line kopfzeilen_ + 1.
    assert(!gelesen.keineErgebnisdatei);
    if (gelesen.weitereFehler > 0) {
        // More lines that are none than the reader keeps: the piece once more a line at a time,
        // which is at most one of them each, so that not one goes untold.
        CsvZerleger zerleger(stueck);
        std::size_t anfang = 0;
        std::size_t zeile = ersteZeile;
        while (!zerleger.AmEnde()) {
            zerleger.Uebergehe();
            LiesStueck(stueck.substr(anfang, zerleger.Stelle() - anfang), zeile, befund);
            anfang = zerleger.Stelle();
            zeile = ersteZeile + zerleger.Zeilennummer() - 1;
        }
        return;
    }
    for (Spiel& spiel : gelesen.spiele) {
        befund.spiele.push_back(std::move(spiel));
    }
    for (Zeilenfehler& fehler : gelesen.fehler) {
        fehler.zeile = fehler.zeile - kopfzeilen_ - 1 + ersteZeile;
        befund.fehler.push_back(std::move(fehler));
    }
}

} // namespace minurix

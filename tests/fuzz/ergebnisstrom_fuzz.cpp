// SPDX-License-Identifier: GPL-3.0-or-later
#include "klasse/ergebnisleser.h"
#include "klasse/ergebnisstrom.h"
#include "scoring/datensatz.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace minurix;

void Verlange(bool bedingung, const char* regel, std::size_t bytes, std::size_t groesse) {
    if (bedingung) {
        return;
    }
    std::fprintf(stderr, "%s\n  a text of %zu bytes read in pieces of %zu\n", regel, groesse,
                 bytes);
    std::abort();
}

} // namespace

// A results file read a piece at a time comes to what it comes to read whole: every line that is
// no record told once, in order, and the file as the class overview keeps it. The first byte
// sets the pieces' size, 1 to 128 bytes, and whether the results file's own header comes before
// the rest of the input, so that the fuzzer reaches the records without finding the header.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse == 0) {
        return 0;
    }
    const std::size_t bytes = (daten[0] >> 1) + 1;
    std::string text = (daten[0] & 1) != 0 ? Dateianfang() : std::string();
    text.append(reinterpret_cast<const char*>(daten + 1), groesse - 1);

    const Ergebnisdatei ganz = LiesErgebnisdatei(text);
    Ergebnisstrom strom;
    std::vector<Zeilenfehler> erzaehlt;
    Ergebnisdatei stuecke;
    const auto nimm = [&](Ergebnisdatei teil) {
        Verlange(teil.weitereFehler == 0, "a line that is none not told", bytes, text.size());
        erzaehlt.insert(erzaehlt.end(), teil.fehler.begin(), teil.fehler.end());
        stuecke.NimmFortsetzung(std::move(teil));
    };
    for (std::size_t i = 0; i < text.size() && !stuecke.keineErgebnisdatei; i += bytes) {
        nimm(strom.Lies(std::string_view(text).substr(i, bytes)));
    }
    if (!stuecke.keineErgebnisdatei) {
        nimm(strom.Ende());
    }
    Verlange(stuecke.keineErgebnisdatei == ganz.keineErgebnisdatei,
             "another reason for no results file", bytes, text.size());
    Verlange(stuecke.spiele == ganz.spiele, "other games", bytes, text.size());
    Verlange(stuecke.weitereFehler == ganz.weitereFehler, "another count of lines beyond", bytes,
             text.size());
    Verlange(stuecke.fehler.size() == ganz.fehler.size(), "another number of lines named", bytes,
             text.size());
    Verlange(erzaehlt.size() == ganz.fehler.size() + ganz.weitereFehler,
             "another number of lines told", bytes, text.size());
    for (std::size_t i = 0; i < ganz.fehler.size(); ++i) {
        Verlange(stuecke.fehler[i].zeile == ganz.fehler[i].zeile &&
                     stuecke.fehler[i].grund == ganz.fehler[i].grund &&
                     erzaehlt[i].zeile == ganz.fehler[i].zeile,
                 "another line named", bytes, text.size());
    }
    return 0;
}

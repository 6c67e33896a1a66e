// SPDX-License-Identifier: GPL-3.0-or-later
#include "klasse/ergebnisleser.h"
#include "klasse/schrittleser.h"
#include "scoring/datensatz.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

using namespace minurix;

void Verlange(bool bedingung, const char* regel, std::size_t bytes, std::size_t groesse) {
    if (bedingung) {
        return;
    }
    std::fprintf(stderr, "%s\n  a text of %zu bytes read in steps of %zu\n", regel, groesse, bytes);
    std::abort();
}

} // namespace

// A results file read a step at a time comes to what it comes to read whole. The first byte
// sets the step's size, 1 to 256 bytes, and whether the results file's own header comes before
// the rest of the input, so that the fuzzer reaches the records without finding the header.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse == 0) {
        return 0;
    }
    const std::size_t bytes = (daten[0] >> 1) + 1;
    std::string text = (daten[0] & 1) != 0 ? Dateianfang() : std::string();
    text.append(reinterpret_cast<const char*>(daten + 1), groesse - 1);

    const Ergebnisdatei ganz = LiesErgebnisdatei(text);
    Schrittleser leser(text);
    std::size_t vorher = 0;
    while (!leser.Weiter(bytes)) {
        Verlange(leser.Gelesen() > vorher, "a step read nothing", bytes, text.size());
        vorher = leser.Gelesen();
    }
    const Ergebnisdatei schritte = std::move(leser).Ergebnis();
    Verlange(schritte.keineErgebnisdatei == ganz.keineErgebnisdatei,
             "another reason for no results file", bytes, text.size());
    Verlange(schritte.spiele == ganz.spiele, "other games", bytes, text.size());
    Verlange(schritte.weitereFehler == ganz.weitereFehler, "another count of lines beyond", bytes,
             text.size());
    Verlange(schritte.fehler.size() == ganz.fehler.size(), "another number of lines named", bytes,
             text.size());
    for (std::size_t i = 0; i < ganz.fehler.size(); ++i) {
        Verlange(schritte.fehler[i].zeile == ganz.fehler[i].zeile &&
                     schritte.fehler[i].grund == ganz.fehler[i].grund,
                 "another line named", bytes, text.size());
    }
    return 0;
}

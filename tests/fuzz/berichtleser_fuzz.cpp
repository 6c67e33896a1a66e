// SPDX-License-Identifier: GPL-3.0-or-later
#include "klassenraum/aufgabenbericht.h"
#include "klassenraum/berichtleser.h"
#include "klassenraum/berichtpruefung.h"
#include "klassenraum/lehrstunde.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using namespace minurix;
using namespace minurix::klassenraum;

// Only the body size is printed. abort() makes libFuzzer keep the input as a crash.
void Verlange(bool bedingung, const char* regel, std::size_t groesse) {
    if (!bedingung) {
        std::fprintf(stderr, "%s (a body of %zu bytes)\n", regel, groesse);
        std::abort();
    }
}

bool NurAscii(std::string_view text) {
    for (const char zeichen : text) {
        // This accepts 0x20..0x7E only. Where char is signed, bytes from 0x80 are negative and
        // fail the first test. Where it is unsigned, they fail the second.
        if (zeichen < 0x20 || zeichen > 0x7E) {
            return false;
        }
    }
    return true;
}

} // namespace

// The input is a request body as any client could send it. The reader gives reports or a reason;
// every report it gives, written as the page writes it, reads back as the very same text; the
// check judges it or names a reason, and what it accepts keeps the game's bounds, also in a
// lesson's row.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view body(reinterpret_cast<const char*>(daten), groesse);
    const auto gelesen = LiesBerichte(body);
    // A refusal ends the run for this input, but its reason must not be empty.
    if (const auto* grund = std::get_if<std::string>(&gelesen)) {
        Verlange(!grund->empty(), "a refusal without a reason", groesse);
        return 0;
    }
    const auto& berichte = std::get<std::vector<Aufgabenbericht>>(gelesen);
    Verlange(berichte.size() <= meisteBerichte, "more reports than a request may hold", groesse);
    // A lesson with one entry, addressed as 1 in Nimm and Zeile below, so every accepted report
    // lands in the same row.
    Lehrstunde stunde({{1, 1, "Anna"}});
    std::int64_t zeitpunkt = 0;
    for (const Aufgabenbericht& bericht : berichte) {
        const std::string json = BerichtAlsJson(bericht);
        Verlange(NurAscii(json), "a report written with more than printable ASCII", groesse);
        // Round trip: the written report is wrapped back in the request shape and read again. It
        // must come back as exactly one report that writes the identical text.
        const auto zurueck = LiesBerichte("{\"berichte\":[" + json + "]}");
        const auto* einer = std::get_if<std::vector<Aufgabenbericht>>(&zurueck);
        Verlange(einer != nullptr && einer->size() == 1, "a report read does not read back",
                 groesse);
        Verlange(BerichtAlsJson(einer->front()) == json, "a report read back writes another text",
                 groesse);

        const auto geprueft = PruefeBericht(bericht);
        // An accepted report must keep the game's bounds: one verdict per attempt with 1..3
        // attempts, points not below zero, level 1..5, and exactly one of solved, lost and open.
        if (const auto* folge = std::get_if<Urteilsfolge>(&geprueft)) {
            Verlange(folge->urteile.size() == bericht.versuche.size() &&
                         folge->urteile.size() >= 1 && folge->urteile.size() <= 3,
                     "an accepted report with attempts beyond the game's rule", groesse);
            Verlange(folge->punkteNachher >= 0 && folge->stufeNachher >= 1 &&
                         folge->stufeNachher <= 5,
                     "an accepted report with points or a level beyond the game's", groesse);
            Verlange(folge->geloest + folge->verloren + folge->offen == 1,
                     "an accepted report is not exactly one of solved, lost and open", groesse);
            stunde.Nimm(1, *folge, bericht.plan, zeitpunkt);
            // Each accepted report is taken at a later time point, and the row is read at the next
            // one, after the report just taken.
            zeitpunkt += 61'000;
            const auto zeile = stunde.Zeile(1, zeitpunkt);
            // The row must exist once a result for entry 1 has been taken. It must keep at most
            // letzteHoechstens outcomes however many reports the body held.
            Verlange(zeile && zeile->letzte.size() <= letzteHoechstens,
                     "a row keeps more outcomes than its bound", groesse);
            Verlange(NurAscii(ZeileAlsJson(*zeile)), "a row written with more than ASCII", groesse);
        } else {
            Verlange(!std::get<std::string>(geprueft).empty(), "a refusal without a reason",
                     groesse);
        }
    }
    return 0;
}

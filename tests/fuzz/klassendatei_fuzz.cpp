// SPDX-License-Identifier: GPL-3.0-or-later
#include "klasse/klasse.h"
#include "klasse/tabelle.h"
#include "klasse/uebersicht.h"
#include "klasse/zellen.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace minurix;

void Verlange(bool bedingung, const char* regel) {
    if (!bedingung) {
        std::fprintf(stderr, "%s\n", regel);
        std::abort();
    }
}

std::size_t Zeilen(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

// Whether a name of the class table as CSV could start a formula in a spreadsheet: the first
// field of each record but the header, past the quote that a field with a separator or a line
// end stands in. A line end inside quotes is part of the field, not a new record.
bool NameBeginntFormel(std::string_view csv) {
    bool zitat = false;
    bool kopf = true;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        if (csv[i] == '"') {
            zitat = !zitat;
        } else if (csv[i] == '\n' && !zitat) {
            if (!kopf && i + 1 < csv.size()) {
                std::string_view name = csv.substr(i + 1);
                if (name.front() == '"') {
                    name.remove_prefix(1);
                }
                if (!name.empty() &&
                    std::string_view("=+-@\t\r").find(name.front()) != std::string_view::npos) {
                    return true;
                }
            }
            kopf = false;
        }
    }
    return false;
}

} // namespace

// The input is what a pupil could leave in the class folder: one or two files, the input's last
// bytes saying whether there are two and where the first ends. They are read as the teacher's
// overview reads them, and every view of the class is made of them: the table for each period,
// sorted by each column, its cells, its CSV, the chart and the files' reasons. Nothing of it
// may crash, and what is told must hold: a line named lies within its file, the lines come in
// order, and no name of the table as CSV begins a formula.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    FuzzedDataProvider eingabe(daten, groesse);
    const bool zwei = eingabe.ConsumeBool();
    std::vector<Eingelesen> dateien;
    if (zwei) {
        const std::size_t laenge = eingabe.ConsumeIntegralInRange<std::size_t>(0, groesse);
        dateien.push_back({"a.csv", eingabe.ConsumeBytesAsString(laenge)});
    }
    dateien.push_back({"b.csv", eingabe.ConsumeRemainingBytesAsString()});

    const Klasse klasse = LiesKlasse(dateien);
    Verlange(klasse.befunde.size() == dateien.size(), "a file opened got no finding");
    for (std::size_t i = 0; i < dateien.size(); ++i) {
        std::size_t vorige = 0;
        for (const Zeilenfehler& fehler : klasse.befunde[i].fehler) {
            Verlange(fehler.zeile >= 1 && fehler.zeile <= Zeilen(dateien[i].text),
                     "a broken line named outside its file");
            Verlange(fehler.zeile > vorige, "the broken lines are not named in order");
            Verlange(!fehler.grund.empty(), "a broken line without a reason");
            vorige = fehler.zeile;
        }
    }
    (void)Befundzeilen(klasse.befunde);

    const Zeitpunkt jetzt{1'796'000'000, 60};
    for (const Zeitraum zeitraum : {Zeitraum::Heute, Zeitraum::DieseWoche, Zeitraum::Alle}) {
        std::vector<Schuelerzeile> zeilen = Uebersicht(klasse.spiele, zeitraum, jetzt);
        for (std::uint8_t spalte = 0; spalte < anzahlUebersichtsspalten; ++spalte) {
            SortiereUebersicht(zeilen, static_cast<Uebersichtsspalte>(spalte), spalte % 2 == 0);
        }
        for (const Schuelerzeile& zeile : zeilen) {
            (void)Zellen(zeile, jetzt.minutenOstwaerts);
            (void)VerlaufAlsLinie(zeile.verlauf);
            (void)VerlaufInWorten(zeile.verlauf);
        }
        (void)DiagrammDerArten(zeilen);
        Verlange(!NameBeginntFormel(UebersichtAlsCsv(zeilen)),
                 "a name in the class table as CSV begins a formula");
        (void)Zusammenfassung(zeilen, zeitraum, dateien.size());
    }
    return 0;
}

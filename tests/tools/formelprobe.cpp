// SPDX-License-Identifier: GPL-3.0-or-later
// Writes names that a spreadsheet could run as formulas, as the page's record and the class
// overview's table write them: a results file with a game for each name, and the table with a
// row for each. The LibreOffice test opens both with the space trimmed and formulas evaluated.
// Usage: minurix-formelprobe ERGEBNISDATEI TABELLE

#include "klasse/tabelle.h"
#include "scoring/datensatz.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace minurix;

// clang-format off
constexpr const char* namen[] = {
    "=1+1",
    " =1+1",
    "   =1+1",
    "\t=1+1",
    "\u00a0=1+1",
    "\u3000=1+1",
    "+1+1",
    " +1+1",
    "-1+1",
    " -1+1",
    "@SUMME(1)",
    " @SUMME(1)",
    "\uff1d1+1",
    " \uff0b1+1",
    "\u22121+1",
    "=HYPERLINK(\"http://example.org\";\"Anna\")",
    " =HYPERLINK(\"http://example.org\";\"Anna\")",
    " =1,5+1",
    " =1\t+1",
};
// clang-format on

void Schreibe(const char* pfad, const std::string& inhalt) {
    std::ofstream datei(pfad, std::ios::binary);
    datei << inhalt;
    if (!datei.flush()) {
        std::fprintf(stderr, "%s: nicht geschrieben\n", pfad);
        std::exit(1);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: minurix-formelprobe ERGEBNISDATEI TABELLE\n", stderr);
        return 2;
    }
    std::string ergebnisse = Dateianfang();
    std::vector<Schuelerzeile> zeilen;
    for (const char* name : namen) {
        ergebnisse += Datensatz(Spielbilanz{}, Umstaende{{}, {}, AlsText(name), "r", "v"});
        Schuelerzeile zeile;
        zeile.name = name;
        zeilen.push_back(zeile);
    }
    Schreibe(argv[1], ergebnisse);
    Schreibe(argv[2], UebersichtAlsCsv(zeilen));
}

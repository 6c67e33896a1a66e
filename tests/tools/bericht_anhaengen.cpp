// SPDX-License-Identifier: GPL-3.0-or-later
// Appends records to a results file as the program does at a game's end, for the test of many
// machines writing to one shared file at once, and of a drive that fails at the end.
// Usage: minurix-bericht-anhaengen DATEI ANZAHL RECHNER

#include "bericht/berichtsdatei.h"
#include "bericht/ortszeit.h"
#include "scoring/datensatz.h"

#include <cstdio>
#include <ctime>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("usage: minurix-bericht-anhaengen DATEI ANZAHL RECHNER\n", stderr);
        return 2;
    }
    if (const auto fehler = minurix::PruefeBerichtsdatei(argv[1])) {
        std::fprintf(stderr, "%s\n", fehler->c_str());
        return 2;
    }
    const int anzahl = std::stoi(argv[2]);
    for (int i = 1; i <= anzahl; ++i) {
        minurix::Spielbilanz bilanz;
        // The record's number in the exercises posed, so that each one is told apart.
        bilanz.gestellt = i;
        bilanz.verloren = i;
        const minurix::Zeitpunkt jetzt = minurix::Ortszeit(std::time(nullptr));
        const minurix::Umstaende umstaende{jetzt, jetzt, "klasse", argv[3], "test"};
        const minurix::Anhaengen angehaengt = minurix::HaengeAn(
            argv[1], minurix::Dateianfang(), minurix::Datensatz(bilanz, umstaende));
        if (angehaengt.warnung) {
            std::fprintf(stderr, "%s\n", angehaengt.warnung->c_str());
        }
        if (angehaengt.fehler) {
            std::fprintf(stderr, "%s\n", angehaengt.fehler->c_str());
            return 1;
        }
    }
    return 0;
}

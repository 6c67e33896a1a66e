// SPDX-License-Identifier: GPL-3.0-or-later
// Writes records into a class folder as the program does at a game's end, for the tests of the
// folder's permissions with several users, of many machines writing at once, and of a drive
// that fails at the end. Each record is a game of the user it runs as, begun now on RECHNER.
// Usage: minurix-bericht-ablegen ORDNER ANZAHL RECHNER

#include "bericht/berichtsordner.h"
#include "bericht/ortszeit.h"
#include "bericht/sitzung.h"
#include "scoring/datensatz.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("usage: minurix-bericht-ablegen ORDNER ANZAHL RECHNER\n", stderr);
        return 2;
    }
    if (const auto fehler = minurix::PruefeBerichtsordner(argv[1])) {
        std::fprintf(stderr, "%s\n", fehler->c_str());
        return 2;
    }
    const int anzahl = std::stoi(argv[2]);
    for (int i = 1; i <= anzahl; ++i) {
        minurix::Spielbilanz bilanz;
        // The record's number in the exercises posed, so that each one is told apart.
        bilanz.gestellt = i;
        bilanz.verloren = i;
        const std::time_t jetzt = std::time(nullptr);
        const minurix::Umstaende umstaende{minurix::Ortszeit(jetzt), minurix::Ortszeit(jetzt),
                                           minurix::Anmeldename(), argv[3], "test"};
        const auto fehler = minurix::LegeAb(
            argv[1], minurix::Satzname(umstaende.anmeldename, argv[3], jetzt, ::getpid()),
            minurix::Dateianfang() + minurix::Datensatz(bilanz, umstaende));
        if (fehler) {
            std::fprintf(stderr, "%s\n", fehler->c_str());
            return 1;
        }
    }
    return 0;
}

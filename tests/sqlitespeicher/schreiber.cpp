// SPDX-License-Identifier: GPL-3.0-or-later
// Stores events in the store of a data folder as the server does, one call each, and writes each
// event's id to standard output once its call has returned: a test kills it at any moment and
// then looks for every id it was told. Usage: sqlitespeicher_schreiber ORDNER PRAEFIX ANZAHL.
// The events are of the pupil "Anna" of the first class of "Frau Berg", who are made where they
// are missing; each event's plan names the event.
#include "sqlitespeicher/sqlitespeicher.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace minurix;

klassenraum::Schueler Anna(klassenraum::Speicher& speicher) {
    auto lehrkraft = speicher.LegeLehrkraftAn("Frau Berg", "hash");
    if (!lehrkraft) {
        lehrkraft = speicher.LehrkraftNamens("Frau Berg")->id;
    }
    const auto klassen = speicher.KlassenVon(*lehrkraft);
    if (!klassen.empty()) {
        return speicher.SchuelerDer(klassen.front().id).front();
    }
    klassenraum::Klasse klasse;
    klasse.lehrkraft = *lehrkraft;
    klasse.name = "7b";
    klasse.zugang = "k7b";
    std::vector<klassenraum::Schueler> schueler{{0, 0, "Anna"}};
    speicher.LegeKlasseAn(klasse, schueler);
    return schueler.front();
}

// The whole line at once, unbuffered, so that a kill never leaves half an id.
void Melde(const std::string& zeile) {
    if (::write(STDOUT_FILENO, zeile.data(), zeile.size()) != static_cast<ssize_t>(zeile.size())) {
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "Aufruf: sqlitespeicher_schreiber ORDNER PRAEFIX ANZAHL\n";
        return 2;
    }
    try {
        const std::string praefix = argv[2];
        const int anzahl = std::stoi(argv[3]);
        const auto speicher = OeffneSqliteSpeicher(argv[1]);
        const klassenraum::Schueler anna = Anna(*speicher);
        for (int i = 0; i < anzahl; ++i) {
            const std::string id = praefix + std::to_string(i);
            const klassenraum::Ereignis ereignis{id, anna.id, anna.klasse, i,
                                                 "{\"id\":\"" + id + "\"}"};
            if (speicher->SpeichereEreignis(ereignis, "plan " + id) ==
                klassenraum::Einfuegung::Neu) {
                Melde(id + "\n");
            }
        }
    } catch (const std::exception& fehler) {
        std::cerr << fehler.what() << '\n';
        return 1;
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "spielende.h"

#include "bericht/berichtsdatei.h"
#include "bericht/ortszeit.h"
#include "bericht/sitzung.h"
#include "scoring/datensatz.h"
#include "scoring/spielbilanz.h"

#include <QMessageLogContext>
#include <QString>
#include <QtMessageHandler>

#include <atomic>
#include <cassert>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <utility>

namespace minurix {

namespace {

struct Ende {
    Ende(std::string datei, const Spielbilanz& spiel, std::time_t anfang)
        : pfad(std::move(datei)), bilanz(spiel), beginn(anfang) {}

    std::string pfad;
    const Spielbilanz& bilanz;
    std::time_t beginn;
    std::once_flag einmal;
    bool geschrieben = true;
    // The handler the messages go on to: Qt's own, once qInstallMessageHandler has returned it.
    std::atomic<QtMessageHandler> weitere = nullptr;
};

// Made once and never freed: the exit handlers and another thread's message may come at any
// moment until the process is gone.
Ende* ende = nullptr;

// The messages after which Qt's platform plugins end the process because the display is gone.
bool AnzeigeVerloren(const QString& meldung) {
    return meldung.startsWith(QLatin1StringView("The Wayland connection ")) ||
           meldung.startsWith(QLatin1StringView("The X11 connection broke"));
}

void Melde(std::string_view text) {
    std::fprintf(stderr, "minurix: %.*s\n", static_cast<int>(text.size()), text.data());
}

// Standard C++ and POSIX only: it may run inside exit(), after Qt has begun to take itself down.
bool SchreibeDatensatz(const Ende& e) {
    if (e.bilanz.gestellt == 0) {
        return true;
    }
    const Umstaende umstaende{Ortszeit(e.beginn), Ortszeit(std::time(nullptr)), Anmeldename(),
                              Rechnername(), MINURIX_VERSION};
    std::string satz = Datensatz(e.bilanz, umstaende);
    const Anhaengen angehaengt = HaengeAn(e.pfad, Dateianfang(), satz);
    if (angehaengt.warnung) {
        Melde(*angehaengt.warnung);
    }
    if (!angehaengt.fehler) {
        return true;
    }
    Melde(*angehaengt.fehler);
    // The line itself, so that the game is still in the session's log.
    while (!satz.empty() && (satz.back() == '\n' || satz.back() == '\r')) {
        satz.pop_back();
    }
    Melde("Der Datensatz dieses Spiels: " + satz);
    return false;
}

void AmProgrammende() {
    (void)BeendeSpiel();
}

void BeiMeldung(QtMsgType art, const QMessageLogContext& kontext, const QString& meldung) {
    if (const QtMessageHandler weitere = ende->weitere.load()) {
        weitere(art, kontext, meldung);
    }
    if (art == QtFatalMsg || AnzeigeVerloren(meldung)) {
        (void)BeendeSpiel();
    }
}

} // namespace

void KuendigeSpielendeAn(std::string pfad, const Spielbilanz& bilanz, std::time_t beginn) {
    assert(ende == nullptr && "one game's end in a program");
    ende = new Ende(std::move(pfad), bilanz, beginn);
    // A write to a display that is gone, or to a results file that is a pipe without a reader,
    // would end the program on the spot by SIGPIPE. Ignored, it fails with EPIPE: Qt then ends
    // the program by exit(), and the record is told to be unwritten.
    std::signal(SIGPIPE, SIG_IGN);
    std::atexit(&AmProgrammende);
    ende->weitere = qInstallMessageHandler(&BeiMeldung);
}

bool BeendeSpiel() {
    if (ende == nullptr) {
        return true;
    }
    // A second caller, on another thread, waits until the record is written.
    std::call_once(ende->einmal, [] { ende->geschrieben = SchreibeDatensatz(*ende); });
    return ende->geschrieben;
}

} // namespace minurix

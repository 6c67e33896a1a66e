// SPDX-License-Identifier: GPL-3.0-or-later
#include "spielende.h"

#include "bericht/berichtsdatei.h"
#include "bericht/berichtsordner.h"
#include "bericht/ortszeit.h"
#include "bericht/sitzung.h"
#include "scoring/datensatz.h"
#include "scoring/spielbilanz.h"
#include "spiel/spielleitung.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QMessageLogContext>
#include <QString>
#include <QtMessageHandler>

#include <unistd.h>

#include <atomic>
#include <cassert>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>

namespace minurix {

namespace {

struct Ende {
    Ende(std::string wohin, bool inOrdner, const Spielleitung& laufend, std::time_t anfang)
        : ziel(std::move(wohin)), ordner(inOrdner), spiel(laufend), beginn(anfang) {}

    std::string ziel;
    bool ordner;
    const Spielleitung& spiel;
    std::time_t beginn;
    std::once_flag einmal;
    bool geschrieben = true;
};

// Made once and never freed: the exit handlers and another thread's message may come at any
// moment until the process is gone.
std::atomic<Ende*> ende = nullptr;

// The handler the messages go on to: Qt's own, once qInstallMessageHandler has returned it.
std::atomic<QtMessageHandler> weitere = nullptr;
// Qt's filter, which applies the user's logging rules to each category.
std::atomic<QLoggingCategory::CategoryFilter> regeln = nullptr;
// What those rules say of the warnings and critical messages of Qt's default category, which
// the filter keeps enabled for the game's end to see.
std::atomic<bool> warnungenZeigen = true;
std::atomic<bool> kritischeZeigen = true;

// Which warning, and which critical message, Qt makes fatal: as Qt reads QT_FATAL_WARNINGS and
// QT_FATAL_CRITICALS, the n-th, counted down, where n is the number given (1 for any other
// word), none where the variable is empty or 0. Qt counts every warning of its default category,
// silenced or not, and those of other categories that the rules let through: exactly those
// that reach the handler below.
std::atomic<int> warnungenBisAbbruch = 0;
std::atomic<int> kritischeBisAbbruch = 0;

int AbbruchNach(const char* variable) {
    const QByteArray wert = qgetenv(variable);
    if (wert.isEmpty()) {
        return 0;
    }
    bool zahl = false;
    const int n = wert.toInt(&zahl, 0);
    return zahl ? n : 1;
}

// Counts one message down; true for the one that ends the program.
bool ZaehltAb(std::atomic<int>& rest) {
    int jetzt = rest.load();
    while (jetzt != 0 && !rest.compare_exchange_weak(jetzt, jetzt - 1)) {
    }
    return jetzt == 1;
}

// The messages after which Qt's platform plugins end the process because the display is gone.
bool AnzeigeVerloren(const QString& meldung) {
    return meldung.startsWith(QLatin1StringView("The Wayland connection ")) ||
           meldung.startsWith(QLatin1StringView("The X11 connection broke"));
}

bool Standardkategorie(const char* kategorie) {
    return kategorie == nullptr || std::strcmp(kategorie, "default") == 0;
}

// Whether the user's rules let a message of the default category through.
bool Gezeigt(QtMsgType art, const QMessageLogContext& kontext) {
    if (!Standardkategorie(kontext.category)) {
        return true;
    }
    switch (art) {
    case QtWarningMsg:
        return warnungenZeigen.load();
    case QtCriticalMsg:
        return kritischeZeigen.load();
    default:
        return true;
    }
}

void Melde(std::string_view text) {
    std::fprintf(stderr, "minurix: %.*s\n", static_cast<int>(text.size()), text.data());
}

// Standard C++ and POSIX only: it may run inside exit(), after Qt has begun to take itself down.
bool SchreibeDatensatz(const Ende& e) {
    const Spielbilanz bilanz = e.spiel.VeroeffentlichteBilanz();
    if (bilanz.gestellt == 0) {
        return true;
    }
    const Umstaende umstaende{Ortszeit(e.beginn), Ortszeit(std::time(nullptr)), Anmeldename(),
                              Rechnername(), MINURIX_VERSION};
    std::string satz = Datensatz(bilanz, umstaende);
    Anhaengen abgelegt;
    if (e.ordner) {
        abgelegt.fehler = LegeAb(e.ziel,
                                 Satzname(umstaende.anmeldename, umstaende.rechner, e.beginn,
                                          static_cast<long>(::getpid())),
                                 Dateianfang() + satz);
    } else {
        abgelegt = HaengeAn(e.ziel, Dateianfang(), satz);
    }
    if (abgelegt.warnung) {
        Melde(*abgelegt.warnung);
    }
    if (!abgelegt.fehler) {
        return true;
    }
    Melde(*abgelegt.fehler);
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
    const bool abbruch = art == QtFatalMsg ||
                         (art == QtWarningMsg && ZaehltAb(warnungenBisAbbruch)) ||
                         (art == QtCriticalMsg && ZaehltAb(kritischeBisAbbruch));
    if (Gezeigt(art, kontext)) {
        if (const QtMessageHandler weiter = weitere.load()) {
            weiter(art, kontext, meldung);
        }
    }
    if (abbruch || AnzeigeVerloren(meldung)) {
        (void)BeendeSpiel();
    }
}

void BeiKategorie(QLoggingCategory* kategorie) {
    if (const QLoggingCategory::CategoryFilter qt = regeln.load()) {
        qt(kategorie);
    }
    if (Standardkategorie(kategorie->categoryName())) {
        warnungenZeigen = kategorie->isWarningEnabled();
        kritischeZeigen = kategorie->isCriticalEnabled();
        kategorie->setEnabled(QtWarningMsg, true);
        kategorie->setEnabled(QtCriticalMsg, true);
    }
}

} // namespace

void NimmMeldungenAn() {
    warnungenBisAbbruch = AbbruchNach("QT_FATAL_WARNINGS");
    kritischeBisAbbruch = AbbruchNach("QT_FATAL_CRITICALS");
    weitere = qInstallMessageHandler(&BeiMeldung);
    // Qt calls the new filter at once for every category there is, the default one among them,
    // before it returns its own: the rules are applied to them already then. Later calls, as
    // when QApplication reads the rules' files, apply them through Qt's filter first.
    regeln = QLoggingCategory::installFilter(&BeiKategorie);
}

void KuendigeSpielendeAn(std::string ziel, bool ordner, const Spielleitung& spiel,
                         std::time_t beginn) {
    assert(ende.load() == nullptr && "one game's end in a program");
    // A write to a display that is gone, or to a results file that is a pipe without a reader,
    // would end the program on the spot by SIGPIPE. Ignored, it fails with EPIPE: Qt then ends
    // the program by exit(), and the record is told to be unwritten.
    std::signal(SIGPIPE, SIG_IGN);
    ende = new Ende(std::move(ziel), ordner, spiel, beginn);
    std::atexit(&AmProgrammende);
}

bool BeendeSpiel() {
    Ende* const e = ende.load();
    if (e == nullptr) {
        return true;
    }
    // A second caller, on another thread, waits until the record is written.
    std::call_once(e->einmal, [e] { e->geschrieben = SchreibeDatensatz(*e); });
    return e->geschrieben;
}

} // namespace minurix

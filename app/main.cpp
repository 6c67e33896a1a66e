// SPDX-License-Identifier: GPL-3.0-or-later
#include "befehlszeile.h"
#include "engine/zufall.h"
#include "window/minuru.h"

#include <QApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

// Without a display the platform plugin would abort with a message about xcb; say plainly
// what is missing instead. QT_QPA_PLATFORM or Qt's option -platform may name a platform that
// needs no display.
bool HatBildschirm(const QStringList& argumente) {
    // Qt takes the word after either spelling as the platform's name.
    const qsizetype platform = std::max(argumente.indexOf(QStringLiteral("-platform")),
                                        argumente.indexOf(QStringLiteral("--platform")));
    return (platform >= 0 && platform + 1 < argumente.size()) ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void Schreibe(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList argumente;
    for (int i = 0; i < argc; ++i) {
        argumente.append(QString::fromLocal8Bit(argv[i]));
    }
    // --help and --version answer before Qt is started, so they need no display.
    const minurix::Befehlszeile gefragt = minurix::LiesBefehlszeile(argumente);
    if (gefragt.hilfe) {
        Schreibe(minurix::HilfeText());
        return 0;
    }
    if (gefragt.version) {
        Schreibe(minurix::VersionText());
        return 0;
    }

    if (!HatBildschirm(argumente)) {
        std::fputs("minurix: Kein Bildschirm gefunden \u2013 das Spiel braucht eine grafische "
                   "Oberfl\u00e4che (DISPLAY oder WAYLAND_DISPLAY ist nicht gesetzt).\n",
                   stderr);
        return 1;
    }

    QApplication app(argc, argv);
    // QApplication has taken Qt's options out of the arguments; anything left is an error.
    const QString fehler = minurix::LiesBefehlszeile(QApplication::arguments()).fehler;
    if (!fehler.isEmpty()) {
        std::fprintf(stderr, "minurix: %s\n", fehler.toLocal8Bit().constData());
        return 2;
    }
    minurix::UhrZufall zufall;
    minurix::TminurF minurF(zufall);
    minurF.show();
    // Closing the window is the last window closed, which ends the event loop.
    return QApplication::exec();
}

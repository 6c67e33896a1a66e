// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/zufall.h"
#include "window/minuru.h"

#include <QApplication>

#include <cstdio>

namespace {

// Without a display the platform plugin would abort with a message about xcb; say plainly
// what is missing instead. QT_QPA_PLATFORM may name a platform that needs no display.
bool HatBildschirm() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[]) {
    if (!HatBildschirm()) {
        std::fputs("minurix: Kein Bildschirm gefunden \u2013 das Spiel braucht eine grafische "
                   "Oberfl\u00e4che (DISPLAY oder WAYLAND_DISPLAY ist nicht gesetzt).\n",
                   stderr);
        return 1;
    }

    QApplication app(argc, argv);
    minurix::UhrZufall zufall;
    minurix::TminurF minurF(zufall);
    minurF.show();
    // Closing the window is the last window closed, which ends the event loop.
    return QApplication::exec();
}

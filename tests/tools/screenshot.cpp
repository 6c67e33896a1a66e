// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the window after start-up and in the middle of a game, with a scripted exercise, to
// PNG files. Run on the offscreen platform; QT_SCALE_FACTOR=2 gives the double-size pictures.
// The explanation comes from minurix.txt in the working directory, as in the game.
//
//   minurix-screenshot [--start DATEI] [--spiel DATEI]

#include "engine/aufgabe.h"
#include "tests/support/skript_zufall.h"
#include "window/minuru.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <cstdio>

namespace {

bool Speichere(QWidget& fenster, const QString& datei) {
    QCoreApplication::processEvents();
    QImage bild = fenster.grab().toImage();
    // The picture's resolution says how large it is meant to look: a picture at twice the size
    // has 192 pixels per inch, so that it shows and prints at the window's size.
    constexpr double punkteJeMeterBei96Dpi = 96 / 0.0254;
    const int punkteJeMeter = qRound(punkteJeMeterBei96Dpi * bild.devicePixelRatio());
    bild.setDotsPerMeterX(punkteJeMeter);
    bild.setDotsPerMeterY(punkteJeMeter);
    if (!bild.save(datei)) {
        std::fprintf(stderr, "minurix-screenshot: cannot write %s\n", qPrintable(datei));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    QCommandLineParser optionen;
    const QCommandLineOption start(QStringLiteral("start"), QStringLiteral("Bild nach dem Start"),
                                   QStringLiteral("datei"));
    const QCommandLineOption spiel(QStringLiteral("spiel"), QStringLiteral("Bild mitten im Spiel"),
                                   QStringLiteral("datei"));
    optionen.addOptions({start, spiel});
    optionen.process(app);
    const QString startDatei = optionen.value(start);
    const QString spielDatei = optionen.value(spiel);

    // (-7) - [4 + (-3)] - 6 at level 1, answered wrongly once.
    minurix::Aufgabe aufgabe;
    aufgabe.a = -7;
    aufgabe.b = 4;
    aufgabe.c = -3;
    aufgabe.d = 6;
    aufgabe.op1 = 1;
    aufgabe.op2 = 0;
    aufgabe.op3 = 1;
    aufgabe.baumTyp = 3;
    minurix::testhilfe::SkriptZufall zufall(minurix::testhilfe::WuerfeFuer(aufgabe, 1));

    minurix::TminurF fenster(zufall);
    fenster.show();
    if (!startDatei.isEmpty() && !Speichere(fenster, startDatei)) {
        return 1;
    }

    fenster.findChild<QPushButton*>(QStringLiteral("AufgabeB"))->click();
    fenster.findChild<QLineEdit*>(QStringLiteral("ErgebnisE"))->setText(QStringLiteral("-12"));
    fenster.findChild<QPushButton*>(QStringLiteral("CheckB"))->click();
    if (!spielDatei.isEmpty() && !Speichere(fenster, spielDatei)) {
        return 1;
    }
    return 0;
}

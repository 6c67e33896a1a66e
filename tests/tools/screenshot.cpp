// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the window after start-up and through one scripted exercise to PNG files: after one
// wrong answer, after a second one that a typical mistake explains (the hint), and after the
// third, with the way to the value in the tree. Run on the offscreen platform; QT_SCALE_FACTOR=2
// gives the double-size pictures. The explanation comes from minurix.txt in the working
// directory, as in the game.
//
//   minurix-screenshot [--start DATEI] [--spiel DATEI] [--tipp DATEI] [--weg DATEI]

#include "engine/aufgabe.h"
#include "spiel/spielleitung.h"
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
    const QCommandLineOption tipp(QStringLiteral("tipp"),
                                  QStringLiteral("Bild mit dem Tipp nach einer falschen Antwort"),
                                  QStringLiteral("datei"));
    const QCommandLineOption weg(QStringLiteral("weg"),
                                 QStringLiteral("Bild mit dem L\u00f6sungsweg im Baum"),
                                 QStringLiteral("datei"));
    optionen.addOptions({start, spiel, tipp, weg});
    optionen.process(app);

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

    minurix::Spielleitung leitung(zufall);
    minurix::TminurF fenster(leitung);
    fenster.show();
    auto bild = [&](const QCommandLineOption& option) {
        return !optionen.isSet(option) || Speichere(fenster, optionen.value(option));
    };
    auto antworte = [&](const char* antwort) {
        fenster.findChild<QLineEdit*>(QStringLiteral("ErgebnisE"))->setText(antwort);
        fenster.findChild<QPushButton*>(QStringLiteral("CheckB"))->click();
    };
    if (!bild(start)) {
        return 1;
    }
    fenster.findChild<QPushButton*>(QStringLiteral("AufgabeB"))->click();
    antworte("-12"); // no typical mistake gives it
    if (!bild(spiel)) {
        return 1;
    }
    antworte("-20"); // 4 + (-3) taken as 4 + 3
    if (!bild(tipp)) {
        return 1;
    }
    antworte("-13");
    return bild(weg) ? 0 : 1;
}

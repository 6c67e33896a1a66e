// SPDX-License-Identifier: GPL-3.0-or-later
// One whole game in the real window, for memcheck: the explanation loaded, hidden and shown, an
// exercise lost, a generation with a rejected pass and clicks during it, exercises solved up to
// the win, then Ende. Each handler of the window runs at least once.

#include "tests/window/fenster_hilfe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using minurix::testhilfe::fuenf;
using minurix::testhilfe::minusSechs;
using minurix::testhilfe::riesig;
using minurix::testhilfe::Spiel;

class GanzesSpiel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void ganzesSpiel();

private:
    std::unique_ptr<QTemporaryDir> ordner_;
};

void GanzesSpiel::initTestCase() {
    QVERIFY(minurix::testhilfe::WechsleInLeerenOrdner(ordner_));
    QFile datei(QStringLiteral("minurix.txt"));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write("Erkl\xc3\xa4rung\r\n\r\nzweite Zeile\n");
    datei.close();
    QApplication::setQuitOnLastWindowClosed(false);
}

void GanzesSpiel::ganzesSpiel() {
    Spiel spiel;
    auto* memo = spiel.Kontrolle<QPlainTextEdit>("DokuM");
    QCOMPARE(memo->toPlainText(), QString::fromUtf8("Erkl\xc3\xa4rung\n\nzweite Zeile"));
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    QTest::mouseClick(spiel.Knopf("DokuB"), Qt::LeftButton);
    QVERIFY(memo->isVisible());

    spiel.NeueAufgabe(fuenf, 1);
    spiel.AntworteFalsch(fuenf);
    spiel.Antworte(QStringLiteral("abc"));
    spiel.Antworte(QString(40, u'9'));
    QVERIFY(spiel.Kontrolle("KorrP")->isVisible());

    // The first pass repeats the value 3 of the lost exercise and is rejected; between the
    // passes the explanation is shown and a check is clicked, which does not count.
    spiel.Skripte(fuenf, 1);
    spiel.Skripte(minusSechs[0], 1);
    QTimer::singleShot(0, &spiel.fenster, [&] {
        QTest::mouseClick(spiel.Knopf("DokuB"), Qt::LeftButton);
        QTest::mouseClick(spiel.Knopf("CheckB"), Qt::LeftButton);
    });
    QTest::keyClick(spiel.fenster.focusWidget(), Qt::Key_Return);
    QCOMPARE(spiel.zufall.Uebrig(), std::size_t{0});
    spiel.AntworteRichtig(minusSechs[0]);
    for (int i = 1; i < 3; ++i) {
        spiel.NeueAufgabe(minusSechs[i], 1);
        spiel.AntworteRichtig(minusSechs[i]);
    }
    spiel.NeueAufgabe(riesig, 2);
    spiel.AntworteRichtig(riesig);
    QVERIFY(spiel.Kontrolle("superP")->isVisible());

    QTest::keyClick(spiel.fenster.focusWidget(), Qt::Key_Return);
    QVERIFY(!spiel.fenster.isVisible());
}

QTEST_MAIN(GanzesSpiel)
#include "ganzes_spiel.moc"

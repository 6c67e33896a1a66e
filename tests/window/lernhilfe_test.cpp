// SPDX-License-Identifier: GPL-3.0-or-later
// What the window teaches: the way to the value in the tree once an exercise is over, and a
// hint in the tree panel's caption after a wrong answer that a typical mistake explains.

#include "fenster_hilfe.h"
#include "lernhilfe/tipp.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using minurix::Aufgabe;
using minurix::Fehler;
using minurix::testhilfe::BringeIn;
using minurix::testhilfe::fuenf;
using minurix::testhilfe::MacheAufgabe;
using minurix::testhilfe::Spiel;
using minurix::testhilfe::Zustand;

namespace {

// 5 - (-2) - 7 + 3 = 3, in words as the tree box gives its way.
const QString wegVonFuenf =
    QStringLiteral("5 minus (-2) ist 7, dann 7 minus 7 ist 0, dann 0 plus 3 ist 3");

QImage BaumBild(const Spiel& spiel) {
    return spiel.Kontrolle("BaumPB")->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The way's numbers are navy on the panel's pink: of the colours in the box only they, and
// their smoothed edges, are clearly bluer than red.
int Wegpixel(const QImage& bild) {
    int anzahl = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QColor farbe = bild.pixelColor(x, y);
            anzahl += farbe.blue() - farbe.red() > 30 ? 1 : 0;
        }
    }
    return anzahl;
}

// The hint's ring is pure red; the tree itself is maroon.
QRect Ringbereich(const QImage& bild) {
    QRect bereich;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            if (bild.pixelColor(x, y) == QColor(255, 0, 0)) {
                bereich |= QRect(x, y, 1, 1);
            }
        }
    }
    return bereich;
}

bool ZeigtWeg(const Spiel& spiel) {
    const QString beschreibung = spiel.Kontrolle("BaumPB")->accessibleDescription();
    const bool gemalt = Wegpixel(BaumBild(spiel)) > 0;
    // The picture and what a screen reader hears must agree.
    if (gemalt != !beschreibung.isEmpty()) {
        qWarning("the way is %s but its description is \"%s\"", gemalt ? "drawn" : "not drawn",
                 qPrintable(beschreibung));
        return !gemalt;
    }
    return gemalt;
}

void KlickeBaum(const Spiel& spiel, int klicks) {
    for (int i = 0; i < klicks; ++i) {
        QTest::mouseClick(spiel.Kontrolle("BaumPB"), Qt::LeftButton);
    }
}

} // namespace

class LernhilfeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void wegNurNachDerAufgabe_data();
    void wegNurNachDerAufgabe();
    void wegInWorten();
    void naechsteAufgabeNimmtDenWeg();

    void tippNachFalscherAntwort_data();
    void tippNachFalscherAntwort();
    void tippVerschwindetBeimNaechstenPruefen();
    void jederTippPasstInDieUeberschrift();

private:
    std::unique_ptr<QTemporaryDir> ordner_;
};

void LernhilfeTest::initTestCase() {
    QVERIFY(minurix::testhilfe::WechsleInLeerenOrdner(ordner_));
}

void LernhilfeTest::wegNurNachDerAufgabe_data() {
    QTest::addColumn<Zustand>("zustand");
    QTest::addColumn<int>("klicks");
    QTest::addColumn<bool>("weg");

    // While the answer is still to be found, the tree never gives it away.
    QTest::newRow("Start, Klick") << Zustand::Start << 1 << false;
    QTest::newRow("offen") << Zustand::Offen << 0 << false;
    QTest::newRow("offen, Klick") << Zustand::Offen << 1 << false;
    QTest::newRow("nach zwei Fehlern, Klick") << Zustand::OffenNachZweien << 1 << false;
    // Solved: a click shows the way and the next hides it.
    QTest::newRow("gelöst") << Zustand::Geloest << 0 << false;
    QTest::newRow("gelöst, Klick") << Zustand::Geloest << 1 << true;
    QTest::newRow("gelöst, zwei Klicks") << Zustand::Geloest << 2 << false;
    // Lost: the way shows with the correct value, and a click hides it.
    QTest::newRow("verloren") << Zustand::Verloren << 0 << true;
    QTest::newRow("verloren, Klick") << Zustand::Verloren << 1 << false;
    QTest::newRow("verloren, zwei Klicks") << Zustand::Verloren << 2 << true;
}

void LernhilfeTest::wegNurNachDerAufgabe() {
    QFETCH(Zustand, zustand);
    QFETCH(int, klicks);
    QFETCH(bool, weg);

    Spiel spiel;
    BringeIn(spiel, zustand);
    KlickeBaum(spiel, klicks);
    QCOMPARE(ZeigtWeg(spiel), weg);
}

void LernhilfeTest::wegInWorten() {
    Spiel spiel;
    BringeIn(spiel, Zustand::Verloren);
    QWidget* baum = spiel.Kontrolle("BaumPB");
    QCOMPARE(baum->accessibleName(), QStringLiteral("Termbaum"));
    QCOMPARE(baum->accessibleDescription(), wegVonFuenf);
}

void LernhilfeTest::naechsteAufgabeNimmtDenWeg() {
    Spiel spiel;
    BringeIn(spiel, Zustand::Verloren);
    QVERIFY(ZeigtWeg(spiel));
    spiel.NeueAufgabe(MacheAufgabe(9, 1, 1, 1, 1, 1, 1, 2), 1);
    QVERIFY(!ZeigtWeg(spiel));
    QCOMPARE(spiel.Kontrolle("BaumPB")->accessibleDescription(), QString());
}

void LernhilfeTest::tippNachFalscherAntwort_data() {
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<int>("falscheVorher");
    QTest::addColumn<QString>("ueberschrift");
    QTest::addColumn<QPoint>("knoten");

    const QString termbaum = QStringLiteral("Termbaum");
    const QString minusNegativ = QStringLiteral("Tipp: Minus eine negative Zahl heißt plus.");
    const QPoint keiner;
    // 5 - (-2) worked as 5 - 2, at the lower node of the left leg.
    QTest::newRow("Minus einer negativen Zahl") << "-1" << 0 << minusNegativ << QPoint(90, 75);
    QTest::newRow("beim zweiten Versuch") << "-1" << 1 << minusNegativ << QPoint(90, 75);
    QTest::newRow("Vorzeichen des Ganzen")
        << "-3" << 0 << QStringLiteral("Tipp: Schau noch mal auf das Vorzeichen.")
        << QPoint(180, 15);
    QTest::newRow("kein typischer Fehler") << "4" << 0 << termbaum << keiner;
    // Not a number: it counts as 0, but tells nothing about a mistake.
    QTest::newRow("keine Zahl") << "x" << 0 << termbaum << keiner;
    // The third wrong answer ends the exercise: the way shows instead of a hint.
    QTest::newRow("dritter Versuch") << "-1" << 2 << termbaum << keiner;
}

void LernhilfeTest::tippNachFalscherAntwort() {
    QFETCH(QString, antwort);
    QFETCH(int, falscheVorher);
    QFETCH(QString, ueberschrift);
    QFETCH(QPoint, knoten);

    Spiel spiel;
    spiel.NeueAufgabe(fuenf, 1);
    for (int i = 0; i < falscheVorher; ++i) {
        spiel.AntworteFalsch(fuenf);
    }
    spiel.Antworte(antwort);

    auto* baumL = spiel.Kontrolle<QLabel>("BaumL");
    QCOMPARE(baumL->text(), ueberschrift);
    QCOMPARE(QAccessible::queryAccessibleInterface(baumL)->text(QAccessible::Name), ueberschrift);
    // The answer field keeps the focus, and a screen reader hears the hint there after the
    // verdict.
    const QString beschreibung = spiel.Feld()->accessibleDescription();
    QCOMPARE(beschreibung.endsWith(ueberschrift), ueberschrift != QStringLiteral("Termbaum"));
    // The ring sits on the node the hint is about, and there is none without a hint.
    const QImage bild = BaumBild(spiel);
    const QRect ring = Ringbereich(bild);
    if (knoten.isNull()) {
        QVERIFY(ring.isEmpty());
    } else {
        QVERIFY(!ring.isEmpty());
        const QPointF mitte = QRectF(ring).center() / bild.devicePixelRatio();
        QVERIFY2((mitte - knoten).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("ring at %1, %2").arg(mitte.x()).arg(mitte.y())));
    }
}

void LernhilfeTest::tippVerschwindetBeimNaechstenPruefen() {
    Spiel spiel;
    spiel.NeueAufgabe(fuenf, 1);
    const auto* baumL = spiel.Kontrolle<QLabel>("BaumL");
    spiel.Antworte(QStringLiteral("-1"));
    QVERIFY(baumL->text().startsWith(QStringLiteral("Tipp: ")));

    // The next check takes the hint back; an answer no mistake explains brings none.
    spiel.AntworteFalsch(fuenf);
    QCOMPARE(baumL->text(), QStringLiteral("Termbaum"));
    QVERIFY(Ringbereich(BaumBild(spiel)).isEmpty());

    // A hint left standing over a right answer would be a wrong word about it.
    Spiel zweites;
    zweites.NeueAufgabe(fuenf, 1);
    zweites.Antworte(QStringLiteral("-1"));
    zweites.AntworteRichtig(fuenf);
    QCOMPARE(zweites.Kontrolle<QLabel>("BaumL")->text(), QStringLiteral("Termbaum"));
    QVERIFY(Ringbereich(BaumBild(zweites)).isEmpty());
}

void LernhilfeTest::jederTippPasstInDieUeberschrift() {
    Spiel spiel;
    const auto* baumL = spiel.Kontrolle<QLabel>("BaumL");
    const QFontMetrics masse(baumL->font());
    for (int f = 0; f <= static_cast<int>(Fehler::Vorzeichen); ++f) {
        const std::string_view satz = minurix::TippSatz(static_cast<Fehler>(f));
        const QString text = QString::fromUtf8(satz.data(), static_cast<qsizetype>(satz.size()));
        QVERIFY2(masse.horizontalAdvance(text) <= baumL->contentsRect().width(), satz.data());
        QVERIFY2(masse.tightBoundingRect(text).height() <= baumL->contentsRect().height(),
                 satz.data());
    }
}

QTEST_MAIN(LernhilfeTest)
#include "lernhilfe_test.moc"

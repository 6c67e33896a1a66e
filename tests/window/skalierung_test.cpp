// SPDX-License-Identifier: GPL-3.0-or-later
// The window at a scale factor of 2, as on a screen of 192 dpi: its layout stays the same in
// logical pixels, and everything it draws, text and tree alike, is drawn at twice the size with
// twice the detail instead of being blown up. ctest runs this program with QT_SCALE_FACTOR=2.

#include "fenster_hilfe.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>

using minurix::testhilfe::BringeIn;
using minurix::testhilfe::Spiel;
using minurix::testhilfe::Zustand;

namespace {

constexpr qreal faktor = 2;

struct Tinte {
    QRect umriss;  // the smallest rectangle around every pixel of ink
    int pixel = 0; // how many pixels are ink
};

// Ink is what differs from the top left pixel, which every control tested here leaves empty.
Tinte TinteIn(const QImage& bild) {
    Tinte tinte;
    const QRgb grund = bild.pixel(0, 0);
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            if (bild.pixel(x, y) != grund) {
                tinte.umriss |= QRect(x, y, 1, 1);
                ++tinte.pixel;
            }
        }
    }
    return tinte;
}

bool Nahe(int a, qreal b) {
    // The rasteriser places a glyph or a line end to within a pixel at either size.
    return std::abs(a - b) <= 3;
}

} // namespace

class SkalierungTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void fensterGleichGrossInDoppeltVielenPixeln();
    void zeichnetAlles_data();
    void zeichnetAlles();

private:
    std::unique_ptr<QTemporaryDir> ordner_;
};

void SkalierungTest::initTestCase() {
    QVERIFY2(qFuzzyCompare(qApp->devicePixelRatio(), faktor), "run with QT_SCALE_FACTOR=2");
    QVERIFY(minurix::testhilfe::WechsleInLeerenOrdner(ordner_));
}

void SkalierungTest::fensterGleichGrossInDoppeltVielenPixeln() {
    Spiel spiel;
    QCOMPARE(spiel.fenster.size(), QSize(748, 511));
    const QPixmap bild = spiel.fenster.grab();
    QCOMPARE(bild.devicePixelRatio(), faktor);
    QCOMPARE(bild.size(), QSize(1496, 1022));
}

// Each control as it is drawn at the scale factor, against the same control drawn into an
// image of one pixel per logical pixel: the ink covers twice the extent each way, in about four
// times the pixels. Text blown up from the small size, or a tree in hairlines, would not.
void SkalierungTest::zeichnetAlles_data() {
    QTest::addColumn<QString>("kontrolle");
    for (const char* name : {"TitelL", "UTitelL", "versionL", "bL", "rz1L", "BaumPB", "versuchL",
                             "commentL", "LevelL", "PunkteTL", "TermL"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void SkalierungTest::zeichnetAlles() {
    QFETCH(QString, kontrolle);

    // After a wrong answer: numbers, signs, term, tree and comment are all filled in.
    Spiel spiel;
    BringeIn(spiel, Zustand::OffenNachEinem);
    QWidget* widget = spiel.Kontrolle(kontrolle.toLatin1().constData());

    const QImage gross = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(gross.size(), widget->size() * faktor);
    QImage klein(widget->size(), QImage::Format_RGB32);
    klein.fill(Qt::black);
    widget->render(&klein);

    const Tinte zweifach = TinteIn(gross);
    const Tinte einfach = TinteIn(klein);
    QVERIFY(einfach.pixel > 0);
    const QRect& u = einfach.umriss;
    const QRect& z = zweifach.umriss;
    QVERIFY2(Nahe(z.left(), u.left() * faktor) && Nahe(z.top(), u.top() * faktor) &&
                 Nahe(z.right() + 1, (u.right() + 1) * faktor) &&
                 Nahe(z.bottom() + 1, (u.bottom() + 1) * faktor),
             qPrintable(QStringLiteral("ink at %1,%2 %3x%4 once, %5,%6 %7x%8 at the scale")
                            .arg(u.x())
                            .arg(u.y())
                            .arg(u.width())
                            .arg(u.height())
                            .arg(z.x())
                            .arg(z.y())
                            .arg(z.width())
                            .arg(z.height())));
    // Edges of anti-aliased text are one pixel wide at either size, so text comes out a little
    // under four times; aliased lines a little over.
    const double verhaeltnis = double(zweifach.pixel) / einfach.pixel;
    QVERIFY2(verhaeltnis >= 2.5 && verhaeltnis <= 6,
             qPrintable(QStringLiteral("%1 times the ink pixels").arg(verhaeltnis)));
}

QTEST_MAIN(SkalierungTest)
#include "skalierung_test.moc"

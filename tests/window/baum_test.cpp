// SPDX-License-Identifier: GPL-3.0-or-later
// The term tree in the paint box: the two legs of the root and the two lines of the shape,
// in maroon, and nothing else.

#include "anzeige/baumbild.h"
#include "fenster_hilfe.h"
#include "lernhilfe/loesungsweg.h"
#include "window/baumbox.h"

#include <QDir>
#include <QImage>
#include <QLineF>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

using minurix::Aufgabe;
using minurix::TBaumBox;
using minurix::testhilfe::MacheAufgabe;
using minurix::testhilfe::Spiel;

namespace {

const QColor kastanienbraun(128, 0, 0);

// Every line any shape draws, in pixels of the 361 x 121 box. The long diagonals of shapes 3
// and 4 cross at (180, 75), where the short lines of shapes 3 and 4 end, so each diagonal is
// probed on both halves.
const QLineF beinLinks(45, 105, 180, 15);
const QLineF beinRechts(180, 15, 315, 105);
const QLineF linksUnten(90, 75, 135, 105);
const QLineF rechtsUnten(270, 75, 225, 105);
const QLineF steigend(135, 105, 225, 45); // its lower half is shape 3's short line
const QLineF fallend(135, 45, 225, 105);  // its lower half is shape 4's short line

struct Probe {
    const char* name;
    QPoint punkt; // a pixel on the line, far from every other line
};

// Points with whole coordinates on each line.
const Probe proben[] = {
    {"linkes Bein", {111, 61}},   {"rechtes Bein", {246, 59}},    {"links unten", {111, 89}},
    {"rechts unten", {249, 89}},  {"steigend, unten", {159, 89}}, {"steigend, oben", {201, 61}},
    {"fallend, oben", {159, 61}}, {"fallend, unten", {201, 89}},
};

struct Form {
    std::vector<QLineF> linien;  // the four lines of the shape
    std::vector<bool> getroffen; // per probe: on one of them
};

const Form formen[] = {
    {{beinLinks, beinRechts, linksUnten, fallend}, {1, 1, 1, 0, 0, 0, 1, 1}},
    {{beinLinks, beinRechts, linksUnten, rechtsUnten}, {1, 1, 1, 1, 0, 0, 0, 0}},
    {{beinLinks, beinRechts, steigend, rechtsUnten}, {1, 1, 0, 1, 1, 1, 0, 0}},
    {{beinLinks, beinRechts, fallend, QLineF(135, 105, 180, 75)}, {1, 1, 0, 0, 1, 0, 1, 1}},
    {{beinLinks, beinRechts, steigend, QLineF(180, 75, 225, 105)}, {1, 1, 0, 0, 1, 1, 0, 1}},
};

double Abstand(const QPointF& p, const QLineF& linie) {
    const QPointF d = linie.p2() - linie.p1();
    const double t =
        std::clamp(QPointF::dotProduct(p - linie.p1(), d) / QPointF::dotProduct(d, d), 0.0, 1.0);
    const QPointF naechster = linie.p1() + t * d;
    return std::hypot(p.x() - naechster.x(), p.y() - naechster.y());
}

// Maroon in the pixel or one of its eight neighbours: the rasteriser may step either way.
bool BraunBei(const QImage& bild, QPoint punkt) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (bild.pixelColor(punkt + QPoint(dx, dy)) == kastanienbraun) {
                return true;
            }
        }
    }
    return false;
}

// Checks that the picture shows exactly the lines of the shape; fails the calling test. The
// picture may have more pixels than the box, as at a scale factor of 2: then every line lies at
// correspondingly larger coordinates, as wide as one pixel of the box.
void PruefeForm(const QImage& bild, const Form& form) {
    const qreal faktor = bild.devicePixelRatio();
    QCOMPARE(bild.size(), QSize(361, 121) * faktor);
    for (std::size_t i = 0; i < std::size(proben); ++i) {
        QVERIFY2(BraunBei(bild, proben[i].punkt * faktor) == form.getroffen[i], proben[i].name);
    }
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            if (bild.pixelColor(x, y) != kastanienbraun) {
                continue;
            }
            const QPointF mitte(x + 0.5, y + 0.5);
            bool aufLinie = false;
            for (const QLineF& linie : form.linien) {
                const QLineF imBild(linie.p1() * faktor, linie.p2() * faktor);
                aufLinie = aufLinie || Abstand(mitte, imBild) <= 1 + faktor / 2;
            }
            QVERIFY2(aufLinie, qPrintable(QStringLiteral("stray pixel at %1, %2").arg(x).arg(y)));
        }
    }
}

int BraunePixel(const QImage& bild) {
    int anzahl = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            anzahl += bild.pixelColor(x, y) == kastanienbraun ? 1 : 0;
        }
    }
    return anzahl;
}

// An exercise of the given shape at level 1 with the given value offset, so that two in a row
// differ in value.
Aufgabe InForm(std::uint8_t form, std::int32_t a) {
    return MacheAufgabe(a, 1, 1, 1, 0, 0, 0, form);
}

// A box of the shape as the game draws it, on its own, with the way where one is given.
std::unique_ptr<TBaumBox> Box(std::uint8_t form,
                              const std::optional<minurix::Loesungsweg>& weg = std::nullopt) {
    auto box = std::make_unique<TBaumBox>();
    box->resize(361, 121);
    box->Zeige(minurix::BaumbildVon(form, weg, std::nullopt));
    return box;
}

QImage Bild(TBaumBox& box) {
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage BaumBild(const Spiel& spiel) {
    return spiel.Kontrolle("BaumPB")->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class BaumTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void vorDerErstenAufgabeLeer();
    void formZeigtGenauIhreLinien_data();
    void formZeigtGenauIhreLinien();
    void baumZeigtDenLetztenDurchlauf();
    void formAusserhalbZeichnetForm4_data();
    void formAusserhalbZeichnetForm4();
    void wegBeruehrtKeineLinie_data();
    void wegBeruehrtKeineLinie();

private:
    std::unique_ptr<QTemporaryDir> ordner_;
};

void BaumTest::initTestCase() {
    QVERIFY(minurix::testhilfe::WechsleInLeerenOrdner(ordner_));
}

void BaumTest::vorDerErstenAufgabeLeer() {
    Spiel spiel;
    QCOMPARE(BraunePixel(BaumBild(spiel)), 0);
}

void BaumTest::formZeigtGenauIhreLinien_data() {
    QTest::addColumn<int>("vorher");
    QTest::addColumn<int>("form");
    // Each shape follows one whose lines differ from its own.
    QTest::newRow("0 nach 4") << 4 << 0;
    QTest::newRow("1 nach 0") << 0 << 1;
    QTest::newRow("2 nach 1") << 1 << 2;
    QTest::newRow("3 nach 2") << 2 << 3;
    QTest::newRow("4 nach 3") << 3 << 4;
    QTest::newRow("3 nach 4") << 4 << 3;
}

void BaumTest::formZeigtGenauIhreLinien() {
    QFETCH(int, vorher);
    QFETCH(int, form);

    Spiel spiel;
    const Aufgabe erste = InForm(static_cast<std::uint8_t>(vorher), 1);
    spiel.NeueAufgabe(erste, 1);
    spiel.AntworteRichtig(erste);
    spiel.NeueAufgabe(InForm(static_cast<std::uint8_t>(form), 2), 1);

    PruefeForm(BaumBild(spiel), formen[form]);
}

// Every pass of a generation draws its own tree; the last one stays.
void BaumTest::baumZeigtDenLetztenDurchlauf() {
    Spiel spiel;
    // 1 + 0 + 0 + 1 = 2 repeats the start value and is drawn again.
    spiel.Skripte(MacheAufgabe(1, 0, 0, 1, 0, 0, 0, 1), 1);
    spiel.NeueAufgabe(InForm(3, 1), 1);
    QCOMPARE(spiel.zufall.Uebrig(), std::size_t{0});

    PruefeForm(BaumBild(spiel), formen[3]);
}

void BaumTest::formAusserhalbZeichnetForm4_data() {
    QTest::addColumn<int>("form");
    QTest::newRow("5") << 5;
    QTest::newRow("255") << 255;
}

void BaumTest::formAusserhalbZeichnetForm4() {
    QFETCH(int, form);

    PruefeForm(Bild(*Box(static_cast<std::uint8_t>(form))), formen[4]);
}

void BaumTest::wegBeruehrtKeineLinie_data() {
    QTest::addColumn<int>("form");
    for (int form = 0; form < 5; ++form) {
        QTest::newRow(qPrintable(QString::number(form))) << form;
    }
}

// The numbers of the way stand beside their nodes, clear of every line, and leave the tree as it
// was drawn. The widest values the game can give at each node: 22 and -22 multiplied, up to
// -234256 at the root.
void BaumTest::wegBeruehrtKeineLinie() {
    QFETCH(int, form);
    const auto baumTyp = static_cast<std::uint8_t>(form);

    const QImage ohneWeg = Bild(*Box(baumTyp));
    const QImage mitWeg = Bild(
        *Box(baumTyp, minurix::LoesungswegVon(MacheAufgabe(22, -22, 22, 22, 2, 2, 2, baumTyp))));

    QCOMPARE(BraunePixel(mitWeg), BraunePixel(ohneWeg));
    PruefeForm(mitWeg, formen[form]);

    const qreal faktor = mitWeg.devicePixelRatio();
    int wegpixel = 0;
    for (int y = 0; y < mitWeg.height(); ++y) {
        for (int x = 0; x < mitWeg.width(); ++x) {
            const QColor farbe = mitWeg.pixelColor(x, y);
            if (farbe.blue() - farbe.red() <= 30) {
                continue;
            }
            ++wegpixel;
            const QPointF mitte(x + 0.5, y + 0.5);
            for (const QLineF& linie : formen[form].linien) {
                const QLineF imBild(linie.p1() * faktor, linie.p2() * faktor);
                QVERIFY2(
                    Abstand(mitte, imBild) >= 3 * faktor,
                    qPrintable(QStringLiteral("number at %1, %2 touches a line").arg(x).arg(y)));
            }
            QVERIFY2(x > 0 && y > 0 && x < mitWeg.width() - 1 && y < mitWeg.height() - 1,
                     qPrintable(QStringLiteral("number cut at %1, %2").arg(x).arg(y)));
        }
    }
    QVERIFY(wegpixel > 0);
}

QTEST_MAIN(BaumTest)
#include "baum_test.moc"

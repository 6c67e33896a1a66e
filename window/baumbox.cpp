// SPDX-License-Identifier: GPL-3.0-or-later
#include "baumbox.h"

#include "engine/term.h"
#include "spiel/ansagen.h"

#include <QFont>
#include <QFontMetrics>
#include <QLine>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTransform>
#include <QtGlobal>

#include <algorithm>
#include <array>

namespace minurix {

namespace {

// Coordinates in pixels of the 361 x 121 box. The leaves of a, b, c, d stand at x 45, 135,
// 225, 315 on y 105, above the number labels; the root is at (180, 15).
constexpr std::array<QLine, 2> Wurzelbeine{
    QLine{45, 105, 180, 15},
    QLine{180, 15, 315, 105},
};

// The two inner lines of each shape, indexed by baumTyp.
constexpr std::array<std::array<QLine, 2>, 5> Formlinien{{
    {QLine{90, 75, 135, 105}, QLine{135, 45, 225, 105}},  // ((a op1 b) op2 c) op3 d
    {QLine{90, 75, 135, 105}, QLine{270, 75, 225, 105}},  // (a op1 b) op2 (c op3 d)
    {QLine{135, 105, 225, 45}, QLine{225, 105, 270, 75}}, // a op1 (b op2 (c op3 d))
    {QLine{135, 45, 225, 105}, QLine{135, 105, 180, 75}}, // (a op1 (b op2 c)) op3 d
    {QLine{135, 105, 225, 45}, QLine{180, 75, 225, 105}}, // a op1 ((b op2 c) op3 d)
}};

constexpr QColor wegfarbe{0, 0, 128};
constexpr QColor markenfarbe{255, 0, 0};
constexpr int schriftPixel = 12;
constexpr int ringRadius = 6;

QPoint PunktVon(Knoten knoten) {
    switch (knoten) {
    case Knoten::LinksUnten:
        return {90, 75};
    case Knoten::LinksOben:
        return {135, 45};
    case Knoten::Mitte:
        return {180, 75};
    case Knoten::RechtsOben:
        return {225, 45};
    case Knoten::RechtsUnten:
        return {270, 75};
    case Knoten::Wurzel:
        break;
    }
    return {180, 15};
}

// Where a node's value stands: in the free corner the node's lines leave, a few pixels off, so
// that it touches no line. On the legs that is outside the tree, above the leg; the middle node
// of shape 3 has its free corner to the right, that of shape 4 to the left; the root's value
// stands right of it, above the right leg.
QRect WertFeld(Knoten knoten, std::uint8_t form, QSize groesse) {
    const QPoint p = PunktVon(knoten);
    constexpr int abstand = 6;
    // The field's bottom stands 4 pixels above the node, its near side 6 pixels beside it.
    const int unten = p.y() - abstand + 2;
    const QRect linksDavon(QPoint(p.x() - abstand - groesse.width(), unten - groesse.height()),
                           groesse);
    const QRect rechtsDavon(QPoint(p.x() + abstand, unten - groesse.height()), groesse);
    switch (knoten) {
    case Knoten::LinksUnten:
    case Knoten::LinksOben:
        return linksDavon;
    case Knoten::RechtsOben:
    case Knoten::RechtsUnten:
        return rechtsDavon;
    case Knoten::Mitte:
        return form == 3 ? rechtsDavon : linksDavon;
    case Knoten::Wurzel:
        break;
    }
    return QRect(p + QPoint(abstand + 2, -p.y() + 1), groesse);
}

// A number as the game writes it, without the blanks a negative one brings into a term.
QString Zahl(std::int32_t n) {
    return QString::fromStdString(ZahlText(n)).trimmed();
}

} // namespace

TBaumBox::TBaumBox(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Termbaum"));
}

void TBaumBox::SetzeStiftfarbe(const QColor& farbe) {
    stiftfarbe_ = farbe;
    update();
}

void TBaumBox::SetzeForm(std::uint8_t form) {
    form_ = form;
    VerbergeWeg();
    Markiere(std::nullopt);
}

void TBaumBox::ZeigeWeg(const Loesungsweg& weg) {
    weg_ = weg;
    setAccessibleDescription(QString::fromStdString(WegInWorten(weg)));
    update();
}

void TBaumBox::VerbergeWeg() {
    if (!weg_) {
        return;
    }
    weg_.reset();
    setAccessibleDescription(QString());
    update();
}

void TBaumBox::Markiere(std::optional<Knoten> knoten) {
    if (markiert_ == knoten) {
        return;
    }
    markiert_ = knoten;
    update();
}

void TBaumBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit geklickt();
    }
    QWidget::mouseReleaseEvent(event);
}

void TBaumBox::paintEvent(QPaintEvent* /*event*/) {
    if (!form_) {
        return;
    }
    const std::uint8_t form = *form_ < Formlinien.size() ? *form_ : Formlinien.size() - 1;
    const auto& linien = Formlinien[form];

    QPainter maler(this);
    // One pixel of the layout wide, rounded to whole pixels of the device: a cosmetic pen's width
    // counts device pixels, so at any scale factor, 1.5 too, the lines stay solid and even.
    const int pixel = std::max(1, qRound(maler.deviceTransform().m11()));
    QPen stift(stiftfarbe_, pixel, Qt::SolidLine);
    stift.setCosmetic(true);
    maler.setPen(stift);
    maler.drawLines(Wurzelbeine.data(), static_cast<int>(Wurzelbeine.size()));
    maler.drawLines(linien.data(), static_cast<int>(linien.size()));

    if (markiert_) {
        QPen ring(markenfarbe, 2 * pixel, Qt::SolidLine);
        ring.setCosmetic(true);
        maler.setPen(ring);
        maler.setBrush(Qt::NoBrush);
        maler.drawEllipse(PunktVon(*markiert_), ringRadius, ringRadius);
    }

    if (weg_) {
        QFont schrift(QStringLiteral("Liberation Sans"));
        schrift.setPixelSize(schriftPixel);
        schrift.setBold(true);
        maler.setFont(schrift);
        maler.setPen(wegfarbe);
        const QFontMetrics masse(schrift);
        for (const Schritt& schritt : *weg_) {
            const QString text = Zahl(schritt.ergebnis);
            const QRect feld = WertFeld(schritt.knoten, form,
                                        QSize(masse.horizontalAdvance(text), masse.height()));
            maler.drawText(feld, Qt::AlignCenter, text);
        }
    }
}

} // namespace minurix

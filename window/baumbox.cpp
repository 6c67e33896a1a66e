// SPDX-License-Identifier: GPL-3.0-or-later
#include "baumbox.h"

#include <QColor>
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

namespace minurix {

namespace {

QColor AlsQColor(Farbe farbe) {
    return {farbe.rot, farbe.gruen, farbe.blau};
}

QPoint AlsQPoint(Punkt punkt) {
    return {punkt.x, punkt.y};
}

// The value's box, exactly as large as its text, with its corner where the game puts it.
QRect FeldVon(const Wegwert& wert, QSize groesse) {
    const int links = wert.linksDavon ? wert.ecke.x - groesse.width() : wert.ecke.x;
    const int oben = wert.haengend ? wert.ecke.y : wert.ecke.y - groesse.height();
    return {QPoint(links, oben), groesse};
}

} // namespace

TBaumBox::TBaumBox(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Termbaum"));
}

void TBaumBox::Zeige(const Baumbild& bild) {
    if (bild == bild_) {
        return;
    }
    if (bild.wegInWorten != bild_.wegInWorten) {
        setAccessibleDescription(QString::fromStdString(bild.wegInWorten));
    }
    bild_ = bild;
    update();
}

void TBaumBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit geklickt();
    }
    QWidget::mouseReleaseEvent(event);
}

void TBaumBox::paintEvent(QPaintEvent* /*event*/) {
    if (bild_.linien.empty()) {
        return;
    }
    QPainter maler(this);
    // One pixel of the layout wide, rounded to whole pixels of the device: a cosmetic pen's width
    // counts device pixels, so at any scale factor, 1.5 too, the lines stay solid and even.
    const int pixel = std::max(1, qRound(maler.deviceTransform().m11()));
    QPen stift(AlsQColor(bild_.linienfarbe), pixel, Qt::SolidLine);
    stift.setCosmetic(true);
    maler.setPen(stift);
    for (const Linie& linie : bild_.linien) {
        maler.drawLine(AlsQPoint(linie.von), AlsQPoint(linie.bis));
    }

    if (bild_.ring) {
        QPen ring(AlsQColor(bild_.ringfarbe), bild_.ringBreite * pixel, Qt::SolidLine);
        ring.setCosmetic(true);
        maler.setPen(ring);
        maler.setBrush(Qt::NoBrush);
        maler.drawEllipse(AlsQPoint(bild_.ringMitte), bild_.ringRadius, bild_.ringRadius);
    }

    if (!bild_.weg.empty()) {
        QFont schrift(QStringLiteral("Liberation Sans"));
        schrift.setPixelSize(bild_.wegSchriftPixel);
        schrift.setBold(true);
        maler.setFont(schrift);
        maler.setPen(AlsQColor(bild_.wegfarbe));
        const QFontMetrics masse(schrift);
        for (const Wegwert& wert : bild_.weg) {
            const QString text = QString::fromStdString(wert.text);
            const QRect feld = FeldVon(wert, QSize(masse.horizontalAdvance(text), masse.height()));
            maler.drawText(feld, Qt::AlignCenter, text);
        }
    }
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "baumbox.h"

#include <QLine>
#include <QPainter>
#include <QPen>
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

} // namespace

TBaumBox::TBaumBox(QWidget* parent) : QWidget(parent) {}

void TBaumBox::SetzeStiftfarbe(const QColor& farbe) {
    stiftfarbe_ = farbe;
    update();
}

void TBaumBox::SetzeForm(std::uint8_t form) {
    form_ = form;
}

void TBaumBox::paintEvent(QPaintEvent* /*event*/) {
    if (!form_) {
        return;
    }
    const auto& linien = Formlinien[*form_ < Formlinien.size() ? *form_ : Formlinien.size() - 1];

    QPainter maler(this);
    // One pixel of the layout wide, rounded to whole pixels of the device: a cosmetic pen's width
    // counts device pixels, so at any scale factor, 1.5 too, the lines stay solid and even.
    QPen stift(stiftfarbe_, std::max(1, qRound(maler.deviceTransform().m11())), Qt::SolidLine);
    stift.setCosmetic(true);
    maler.setPen(stift);
    maler.drawLines(Wurzelbeine.data(), static_cast<int>(Wurzelbeine.size()));
    maler.drawLines(linien.data(), static_cast<int>(linien.size()));
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "formhilfe.h"

#include "engine/aufgabe.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QWidget>

#include <array>
#include <cstddef>

namespace minurix {

namespace {

// The words of the operator signs, indexed like Rechenzeichen by operator number.
constexpr std::array<QStringView, 4> Rechenwoerter{u"plus", u"minus", u"mal", u"geteilt durch"};
static_assert(Rechenwoerter.size() == Rechenzeichen.size());

// The layout's Windows font names and the metric-compatible fonts that stand in for them.
struct Ersatz {
    QLatin1StringView windows;
    QLatin1StringView liberation;
};
constexpr Ersatz ersaetze[] = {
    {QLatin1StringView("System"), QLatin1StringView("Liberation Sans")},
    {QLatin1StringView("Arial"), QLatin1StringView("Liberation Sans")},
    {QLatin1StringView("Times New Roman"), QLatin1StringView("Liberation Serif")},
};

void WendePixelgroesseAn(QWidget& widget) {
    const QVariant groesse = widget.property("pixelGroesse");
    if (!groesse.isValid()) {
        return;
    }
    // font() carries only the attributes set on this widget as its own, so the widget keeps
    // inheriting the rest.
    QFont schrift = widget.font();
    schrift.setPixelSize(groesse.toInt());
    for (const Ersatz& ersatz : ersaetze) {
        if (schrift.family() == ersatz.windows) {
            schrift.setFamily(ersatz.liberation);
        }
    }
    widget.setFont(schrift);
}

} // namespace

void WendePixelgroessenAn(QWidget& fenster) {
    WendePixelgroesseAn(fenster);
    for (QWidget* widget : fenster.findChildren<QWidget*>()) {
        WendePixelgroesseAn(*widget);
    }
}

void Beschrifte(QLabel& label, const QString& text) {
    QString zeilen = text;
    zeilen.replace(u'\r', u'\n');
    label.setText(zeilen);
    label.setAccessibleName(zeilen.simplified());
}

QString Gesprochen(const QString& term) {
    QString gesprochen = term;
    for (std::size_t op = 0; op < Rechenzeichen.size(); ++op) {
        gesprochen.replace(QString::fromUtf8(Rechenzeichen[op].data(),
                                             static_cast<qsizetype>(Rechenzeichen[op].size())),
                           QStringLiteral(" %1 ").arg(Rechenwoerter[op]));
    }
    return gesprochen.simplified();
}

void SetzeFarbe(QWidget& widget, QPalette::ColorRole rolle, const QColor& farbe) {
    QPalette palette = widget.palette();
    palette.setColor(rolle, farbe);
    widget.setPalette(palette);
}

} // namespace minurix

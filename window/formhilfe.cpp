// SPDX-License-Identifier: GPL-3.0-or-later
#include "formhilfe.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace minurix {

namespace {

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

void SetzeFarbe(QWidget& widget, QPalette::ColorRole rolle, const QColor& farbe) {
    QPalette palette = widget.palette();
    palette.setColor(rolle, farbe);
    widget.setPalette(palette);
}

} // namespace minurix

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

void WendePixelgroesseAn(QWidget& widget) {
    const QVariant groesse = widget.property("pixelGroesse");
    if (!groesse.isValid()) {
        return;
    }
    // font() carries only the attributes set on this widget as its own, so the widget keeps
    // inheriting the rest.
    QFont schrift = widget.font();
    schrift.setPixelSize(groesse.toInt());
    widget.setFont(schrift);
}

} // namespace

void WendePixelgroessenAn(QWidget& fenster) {
    // Every widget before the one it lies in, the window last: a widget that inherits its
    // panel's font then never lays out its text in a font between the layout's and its own,
    // which would load that size of the font for nothing.
    const QList<QWidget*> widgets = fenster.findChildren<QWidget*>();
    for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget) {
        WendePixelgroesseAn(**widget);
    }
    WendePixelgroesseAn(fenster);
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

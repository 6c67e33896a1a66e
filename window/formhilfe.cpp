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

void RichteSchriftersatzEin() {
    QFont::insertSubstitution(QStringLiteral("System"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
}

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
}

void SetzeFarbe(QWidget& widget, QPalette::ColorRole rolle, const QColor& farbe) {
    QPalette palette = widget.palette();
    palette.setColor(rolle, farbe);
    widget.setPalette(palette);
}

} // namespace minurix

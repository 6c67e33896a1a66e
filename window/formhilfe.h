// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

class QColor;
class QLabel;
class QString;
class QWidget;

namespace minurix {

// The stored layout gives font sizes as pixel heights, which a .ui font cannot hold: each
// widget with a font of its own carries the height in its dynamic property "pixelGroesse".
// Applies those heights to the window and to every widget in it; the others inherit.
void WendePixelgroessenAn(QWidget& fenster);

// Sets a label's caption; a carriage return in it starts a new line. Screen readers get the
// caption as the label's accessible name, its line breaks and runs of blanks read as one space,
// so that "\rFalsch!\r\rVersuch..." is read as "Falsch! Versuch...".
void Beschrifte(QLabel& label, const QString& text);

void SetzeFarbe(QWidget& widget, QPalette::ColorRole rolle, const QColor& farbe);

} // namespace minurix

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
// Applies those heights to the window and to every widget in it; the others inherit. The
// layout's Windows font names become the metric-compatible Liberation fonts on the way, so the
// texts keep their widths on any machine ("System" is the bold sans serif screen font). Naming
// the real family spares Qt a fallback search through fontconfig for every font at start-up.
void WendePixelgroessenAn(QWidget& fenster);

// The same Liberation fonts for the Windows names wherever Qt meets them, from before the
// window is built: a widget measures its text as it is made, before WendePixelgroessenAn, and
// "System" would load another family's file for that alone.
void MeldeSchriftersatzAn();

// Sets a label's caption; a carriage return in it starts a new line. Screen readers get the
// caption as the label's accessible name, its line breaks and runs of blanks read as one space,
// so that "\rFalsch!\r\rVersuch..." is read as "Falsch! Versuch...".
void Beschrifte(QLabel& label, const QString& text);

void SetzeFarbe(QWidget& widget, QPalette::ColorRole rolle, const QColor& farbe);

} // namespace minurix

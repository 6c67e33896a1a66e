// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace minurix {

// Lets the game's window tell screen readers that it is a window. Qt gives a top-level plain
// widget the role of a client area, which AT-SPI reports as a "filler", so a screen reader would
// not say "Minurix, Fenster" when the window gets the focus; with this the window has the window
// role, which AT-SPI reports as a frame named by the window title. Call it before the window's
// accessible interface is first asked for; calling it again changes nothing.
void MeldeFensterzugangAn();

} // namespace minurix

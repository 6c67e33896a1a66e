// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPushButton;
class QWidget;

namespace minurix {

// The button that answers Enter in the window: the focused button answers it itself; otherwise
// the first enabled button, in creation order, that carries the default mark. Several buttons
// may carry the mark at once. Null when no button answers.
//
// Qt applies its own default-button rule only inside dialogs, so the window asks this one.
[[nodiscard]] QPushButton* EnterZiel(const QWidget& fenster);

} // namespace minurix

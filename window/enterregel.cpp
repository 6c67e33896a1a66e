// SPDX-License-Identifier: GPL-3.0-or-later
#include "enterregel.h"

#include <QPushButton>
#include <QWidget>

namespace minurix {

QPushButton* EnterZiel(const QWidget& fenster) {
    if (auto* fokus = qobject_cast<QPushButton*>(fenster.focusWidget());
        fokus && fokus->isEnabled()) {
        return fokus;
    }
    // findChildren walks depth first in creation order.
    for (QPushButton* knopf : fenster.findChildren<QPushButton*>()) {
        if (knopf->isEnabled() && knopf->isDefault()) {
            return knopf;
        }
    }
    return nullptr;
}

} // namespace minurix

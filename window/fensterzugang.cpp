// SPDX-License-Identifier: GPL-3.0-or-later
#include "fensterzugang.h"

#include "minuru.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QString>

namespace minurix {

namespace {

// Qt asks the factories with the object's class names, most derived first, and keeps the first
// interface it gets; the name and the children stay those of a plain widget, the name being the
// window title.
QAccessibleInterface* Fensterzugang(const QString& /*klasse*/, QObject* objekt) {
    if (auto* fenster = qobject_cast<TminurF*>(objekt)) {
        return new QAccessibleWidget(fenster, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void MeldeFensterzugangAn() {
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(&Fensterzugang);
}

} // namespace minurix

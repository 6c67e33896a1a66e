// SPDX-License-Identifier: GPL-3.0-or-later
#include "ansage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QString>

namespace minurix {

namespace {

// Qt makes a widget's accessible interface when it is first asked for, by then with the
// widget's own class, and keeps it; a factory is the only way to another role.
QAccessibleInterface* Ansagezugang(const QString& /*klasse*/, QObject* objekt) {
    if (auto* ansage = qobject_cast<TAnsage*>(objekt)) {
        return new QAccessibleWidget(ansage, QAccessible::Notification);
    }
    return nullptr;
}

} // namespace

TAnsage::TAnsage(QWidget* eltern) : QWidget(eltern) {
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(&Ansagezugang);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
    hide();
}

void TAnsage::Sage(const QString& text) {
    // A screen reader speaks the message when the widget becomes visible, so it must first be
    // hidden if the last message still shows.
    hide();
    setAccessibleName(text);
    show();
}

} // namespace minurix

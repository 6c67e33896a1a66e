// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QString;

namespace minurix {

// What the window says aloud to a screen reader beyond the control in focus: the exercise just
// posed, the verdict of a check, the way to the value. Orca speaks the accessible name of an
// object with the notification role as soon as the object is shown, wherever the focus is;
// it does not speak a changed name or description of a control, and from the Qt 6 bridge it
// does not even get the changed text. So each message becomes the name of this widget, which is
// then shown anew.
//
// The widget takes no space, no focus and no clicks, and paints nothing: without a screen
// reader it changes nothing that can be seen or felt.
class TAnsage : public QWidget {
    Q_OBJECT

public:
    explicit TAnsage(QWidget* eltern);

    // At most once per event handler: of two showings in one pass of the event loop a screen
    // reader speaks only one, so a handler puts everything it has to say into one message.
    void Sage(const QString& text);
};

} // namespace minurix

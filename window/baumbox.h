// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anzeige/baumbild.h"

#include <QWidget>

class QMouseEvent;
class QPaintEvent;

namespace minurix {

// The paint box of the term tree. It keeps the drawing the game decided and paintEvent draws only
// that, so the tree comes back whenever the box is uncovered or resized. The box is not opaque:
// before every paintEvent Qt fills its area from the parent panel's background, which erases the
// previous tree.
class TBaumBox : public QWidget {
    Q_OBJECT

public:
    explicit TBaumBox(QWidget* parent = nullptr);

    // Takes effect with the next paint; a screen reader gets the way in words while it shows.
    void Zeige(const Baumbild& bild);

signals:
    void geklickt();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Baumbild bild_;
};

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lernhilfe/loesungsweg.h"

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <optional>

class QMouseEvent;
class QPaintEvent;

namespace minurix {

// The paint box of the term tree. It keeps what it shows and paintEvent draws only that, so the
// tree comes back whenever the box is uncovered or resized. The box is not opaque: before every
// paintEvent Qt fills its area from the parent panel's background, which erases the previous
// tree.
//
// Beside the tree it can show the way to the value, each node's result written beside it, or
// mark one node with a ring; a new shape takes both away.
class TBaumBox : public QWidget {
    Q_OBJECT

public:
    explicit TBaumBox(QWidget* parent = nullptr);

    void SetzeStiftfarbe(const QColor& farbe);

    // 0..4; any other shape is drawn as shape 4. Takes effect with the next paint.
    void SetzeForm(std::uint8_t form);

    // The results of the steps at their nodes; a screen reader gets the steps in words.
    void ZeigeWeg(const Loesungsweg& weg);
    void VerbergeWeg();
    [[nodiscard]] bool ZeigtWeg() const { return weg_.has_value(); }

    // The node a hint is about, or none.
    void Markiere(std::optional<Knoten> knoten);

signals:
    void geklickt();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor stiftfarbe_;
    std::optional<std::uint8_t> form_; // empty until the first exercise: nothing is drawn
    std::optional<Loesungsweg> weg_;
    std::optional<Knoten> markiert_;
};

} // namespace minurix

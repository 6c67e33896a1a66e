// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <optional>

class QPaintEvent;

namespace minurix {

// The paint box of the term tree. It keeps the shape it shows and paintEvent draws only that,
// so the tree comes back whenever the box is uncovered or resized. The box is not opaque:
// before every paintEvent Qt fills its area from the parent panel's background, which erases
// the previous tree.
class TBaumBox : public QWidget {
    Q_OBJECT

public:
    explicit TBaumBox(QWidget* parent = nullptr);

    void SetzeStiftfarbe(const QColor& farbe);

    // 0..4; any other shape is drawn as shape 4. Takes effect with the next paint.
    void SetzeForm(std::uint8_t form);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor stiftfarbe_;
    std::optional<std::uint8_t> form_; // empty until the first exercise: nothing is drawn
};

} // namespace minurix

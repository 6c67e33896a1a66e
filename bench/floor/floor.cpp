// SPDX-License-Identifier: GPL-3.0-or-later
// The least Qt Widgets program of the game's kind: one window of the same size with a dozen
// labels, four buttons and an edit field, shown and painted. Whatever it costs to start and to
// keep in memory is what Qt itself costs; the game is measured against it.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Floor"));
    fenster.resize(748, 511);
    for (int i = 0; i < 12; ++i) {
        auto* label = new QLabel(QStringLiteral("Label %1").arg(i), &fenster);
        label->setGeometry(24 + (i % 4) * 130, 20 + (i / 4) * 40, 120, 25);
    }
    for (int i = 0; i < 4; ++i) {
        auto* knopf = new QPushButton(QStringLiteral("Button %1").arg(i), &fenster);
        knopf->setGeometry(584, 136 + i * 90, 137, 73);
    }
    auto* feld = new QLineEdit(QStringLiteral("?"), &fenster);
    feld->setGeometry(456, 448, 105, 25);
    fenster.show();
    return app.exec();
}

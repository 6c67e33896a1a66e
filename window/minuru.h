// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anzeige/spielanzeige.h"
#include "ui_minuru.h"

#include <QWidget>

class QEvent;
class QKeyEvent;
class QObject;
class QPushButton;
class QShowEvent;

namespace minurix {

class Spielleitung;
class TAnsage;

// The game's one window, minurF. Its handlers hand the pupil's clicks and answers to the game's
// display, which decides what the screen shows, and set the controls from what comes back; the
// window decides nothing itself.
class TminurF : public QWidget {
    Q_OBJECT

public:
    // spiel is the game the window shows; it starts at the window's first show and must
    // outlive the window.
    explicit TminurF(Spielleitung& spiel, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void FormActivate();
    void AufgabeBClick();
    void CheckBClick();
    void DokuBClick();
    void EndeBClick();
    void BaumPBClick();
    // Sets every control from what the game's display decided after a step.
    void Zeige(const Anzeige& anzeige);
    void ZeigeBaumueberschrift(const Anzeige& anzeige);
    [[nodiscard]] QPushButton* KnopfVon(Knopf knopf) const;
    [[nodiscard]] Knopf KnopfMitFokus() const;
    [[nodiscard]] QWidget* SteuerelementVon(Fokus fokus) const;

    Ui::TminurF ui_;
    TAnsage* ansage_; // owned by the comment label, where it lies without taking space
    Spielanzeige anzeige_;
    bool aktiviert_ = false; // FormActivate has run; it runs once, at the first show
};

} // namespace minurix

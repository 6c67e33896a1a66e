// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_minuru.h"

#include <QWidget>

#include <string_view>

class QEvent;
class QKeyEvent;
class QObject;
class QShowEvent;
class QString;

namespace minurix {

class Spielleitung;
class TAnsage;

// The game's one window, minurF. Its handlers hand the pupil's clicks and answers to the game,
// which decides, and set the controls from what comes back; the window decides nothing itself.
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
    void ZeichneBaum();
    void ZeigeBaumueberschrift(const QString& text);
    // Where the focus goes that the window takes from a control it hides or disables.
    [[nodiscard]] QWidget* Fokusziel() const;
    // The answer field's accessible description, which a screen reader hears as the verdict
    // while the field has the focus.
    void BeschreibeAntwortfeld(std::string_view beschreibung);

    Ui::TminurF ui_;
    TAnsage* ansage_; // owned by the comment label, where it lies without taking space
    Spielleitung& spiel_;
    bool aktiviert_ = false; // FormActivate has run; it runs once, at the first show
};

} // namespace minurix

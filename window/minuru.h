// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/aufgabe.h"
#include "lernhilfe/loesungsweg.h"
#include "scoring/spielbilanz.h"
#include "scoring/spielstand.h"
#include "ui_minuru.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class QEvent;
class QKeyEvent;
class QObject;
class QShowEvent;
class QString;

namespace minurix {

class TAnsage;
class Zufallsquelle;

// The game's one window, minurF. It owns the exercise on the board, the score and the value of
// the last exercise; its handlers are the only code that reads and writes both the controls
// and the game state.
class TminurF : public QWidget {
    Q_OBJECT

public:
    // zufall is the program's one random source and must outlive the window. The game starts
    // at startStufe, 1..4.
    explicit TminurF(Zufallsquelle& zufall, std::int32_t startStufe = 1, QWidget* parent = nullptr);

    // What the game has come to so far, for the record of the game.
    [[nodiscard]] const Spielbilanz& Bilanz() const { return bilanz_; }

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
    // The hint shown, if the answer got one.
    std::optional<Fehler> ZeigeTipp(const QString& antwort);
    void NimmTippZurueck();
    // Where the focus goes that the window takes from a control it hides or disables.
    [[nodiscard]] QWidget* Fokusziel() const;
    // The answer field's accessible description, which a screen reader hears as the verdict;
    // every part of it is put together here.
    void BeschreibeAntwortfeld();
    // What a screen reader says after a check; stufeVorher is the level before it.
    [[nodiscard]] QString Pruefansage(std::int32_t stufeVorher) const;
    [[nodiscard]] QString Wegsatz() const;

    Ui::TminurF ui_;
    TAnsage* ansage_; // owned by the comment label, where it lies without taking space
    Zufallsquelle& zufall_;
    Aufgabe aufgabe_;
    Spielstand stand_;
    std::int32_t startStufe_;
    Spielbilanz bilanz_;
    std::int32_t letztesErgebnis_ = 2;
    bool aktiviert_ = false;     // FormActivate has run; it runs once, at the first show
    bool erzeugtGerade_ = false; // NeueAufgabe is running and lets events in between passes
    // The way to the value, from the moment the exercise is solved or lost: never earlier, so
    // that the tree does not give away an answer still to be found.
    std::optional<Loesungsweg> weg_;
};

} // namespace minurix

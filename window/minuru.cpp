// SPDX-License-Identifier: GPL-3.0-or-later
#include "minuru.h"

#include "ansage.h"
#include "engine/generierung.h"
#include "engine/term.h"
#include "enterregel.h"
#include "erklaerung.h"
#include "fensterzugang.h"
#include "formhilfe.h"
#include "spiel/ansagen.h"
#include "spiel/spielleitung.h"
#include "spiel/texte.h"

#include <QColor>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRgb>
#include <QShortcut>
#include <QShowEvent>
#include <QString>
#include <QStringList>

#include <cassert>
#include <limits>

namespace minurix {

namespace {

constexpr QRgb gruen = qRgb(0, 128, 0);
constexpr QRgb kastanienbraun = qRgb(128, 0, 0);
constexpr QRgb rot = qRgb(255, 0, 0);

QString AlsText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

TminurF::TminurF(Spielleitung& spiel, QWidget* parent) : QWidget(parent), spiel_(spiel) {
    MeldeFensterzugangAn();
    ui_.setupUi(this);
    WendePixelgroessenAn(*this);
    // The comment label is where the window answers the pupil; it is never hidden, so the
    // messages inside it can always be shown.
    ansage_ = new TAnsage(ui_.commentL);

    // The window was laid out with an outer size of 756 x 538 in a sizable Windows frame.
    // The stored size 748 x 511 is its client area: the outer size less a 4-pixel border on
    // each side and a 19-pixel caption. The place 40, 126 is that of the outer frame.
    move(40, 126);
    // The field takes an answer of any length, as the conversion rule reads it: Qt's default
    // of 32767 characters would cut a long paste and change what it counts as.
    ui_.ErgebnisE->setMaxLength(std::numeric_limits<int>::max());

    connect(ui_.AufgabeB, &QPushButton::clicked, this, &TminurF::AufgabeBClick);
    connect(ui_.CheckB, &QPushButton::clicked, this, &TminurF::CheckBClick);
    connect(ui_.DokuB, &QPushButton::clicked, this, &TminurF::DokuBClick);
    connect(ui_.EndeB, &QPushButton::clicked, this, &TminurF::EndeBClick);
    connect(ui_.BaumPB, &TBaumBox::geklickt, this, &TminurF::BaumPBClick);
    // The way to the value without the mouse: Alt+W does what a click on the tree does. The
    // answer field takes no Alt combination, and Orca leaves it to the program.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_W), this), &QShortcut::activated, this,
            &TminurF::BaumPBClick);
    // A click on the memo is a click on its viewport, which a filter sees before the memo does.
    ui_.DokuM->viewport()->installEventFilter(this);

    // The first control in tab order that takes the focus.
    ui_.AufgabeB->setFocus();
}

void TminurF::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!aktiviert_) {
        aktiviert_ = true;
        FormActivate();
    }
}

void TminurF::keyPressEvent(QKeyEvent* event) {
    // Enter reaches the window when the focused control leaves it alone: the answer field
    // passes it on, the memo keeps it for a new line.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (QPushButton* knopf = EnterZiel(*this)) {
            knopf->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool TminurF::eventFilter(QObject* objekt, QEvent* event) {
    if (objekt == ui_.DokuM->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        DokuBClick();
    }
    return QWidget::eventFilter(objekt, event);
}

bool TminurF::focusNextPrevChild(bool next) {
    // Qt hands the focus of a control that is hidden or disabled on along the tab order, where
    // "Ende" may be next and would then answer Enter itself. Whatever a handler hides or
    // disables, the window places that focus by the state table instead; a Tab finds the
    // focused control still visible and enabled and moves along the tab order.
    if (const QWidget* fokus = focusWidget();
        fokus != nullptr && (!fokus->isVisibleTo(this) || !fokus->isEnabled())) {
        Fokusziel()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void TminurF::FormActivate() {
    spiel_.Beginne();
    ui_.BaumPB->SetzeStiftfarbe(kastanienbraun);
    Beschrifte(*ui_.PunkteL, QString::number(spiel_.Stand().punkte));
    Beschrifte(*ui_.LevelL, QString::number(spiel_.Stand().stufe));
    ui_.AufgabeB->setDefault(true);
    ui_.CheckB->setEnabled(false);
    ui_.KorrP->hide();
    ui_.superP->hide();

    // The labels in these panels follow their panel's colour until one is given its own.
    SetzeFarbe(*ui_.DokuM, QPalette::Base, QColor(224, 192, 224));
    SetzeFarbe(*ui_.BaumP, QPalette::Window, QColor(224, 192, 208));
    SetzeFarbe(*ui_.ZahlenP, QPalette::Window, QColor(208, 192, 224));
    SetzeFarbe(*ui_.opP, QPalette::Window, QColor(224, 192, 224));
    SetzeFarbe(*ui_.punkteP, QPalette::Window, QColor(240, 192, 200));

    // Plain text only: the file is never read as markup.
    if (const auto zeilen = LadeErklaerung()) {
        ui_.DokuM->setPlainText(zeilen->join(u'\n'));
    }
    Beschrifte(*ui_.versionL, QStringLiteral("v. 1.4 - xi / mmii"));
}

void TminurF::AufgabeBClick() {
    ui_.DokuM->hide();
    spiel_.BeginneAufgabe();
    ui_.KorrP->hide();
    Beschrifte(*ui_.versuchL, AlsText(VersuchText(spiel_.Stand().versuch)));
    // The background keeps the colour of the last check.
    Beschrifte(*ui_.commentL, QString());
    BeschreibeAntwortfeld({});
    ui_.AufgabeB->setEnabled(false);
    ui_.CheckB->setEnabled(true);
    ui_.ErgebnisE->setFocus();
    ui_.ErgebnisE->setText(QStringLiteral("?"));
    ui_.ErgebnisE->selectAll();
    ui_.ErgebnisE->setReadOnly(false);
    ui_.CheckB->setDefault(true);

    // Events run between the passes, so a click may arrive while KorrP still holds the value
    // of the previous exercise; the game takes no answer until the generation is over. Closing
    // the window meanwhile only hides it: the generation finishes its passes and the program
    // ends once this handler returns.
    const NeueAufgabeErgebnis& neu = spiel_.ErzeugeAufgabe([this] {
        ZeichneBaum();
        QCoreApplication::processEvents();
    });

    const Aufgabe& aufgabe = spiel_.AktuelleAufgabe();
    Beschrifte(*ui_.aL, AlsText(ZahlText(aufgabe.a)));
    Beschrifte(*ui_.bL, AlsText(ZahlText(aufgabe.b)));
    Beschrifte(*ui_.cL, AlsText(ZahlText(aufgabe.c)));
    Beschrifte(*ui_.dL, AlsText(ZahlText(aufgabe.d)));
    Beschrifte(*ui_.rz1L, AlsText(aufgabe.rz1));
    Beschrifte(*ui_.rz2L, AlsText(aufgabe.rz2));
    Beschrifte(*ui_.rz3L, AlsText(aufgabe.rz3));
    Beschrifte(*ui_.TermL, AlsText(neu.term));
    // A screen reader reads the dash and the bullet as punctuation; the description names the
    // operation.
    for (QLabel* label : {ui_.rz1L, ui_.rz2L, ui_.rz3L, ui_.TermL}) {
        label->setAccessibleDescription(Gesprochen(label->text()));
    }
    // The value shows in this hidden panel once the exercise is lost.
    Beschrifte(*ui_.KorrP, QString::number(neu.wert));
    const Vorhaben& vorhaben = spiel_.AktuellesVorhaben();
    ZeigeBaumueberschrift(AlsText(Baumueberschrift(vorhaben, true, std::nullopt)));
    ansage_->Sage(AlsText(AufgabenAnsage(vorhaben, neu.term)));
}

void TminurF::CheckBClick() {
    if (!spiel_.NimmtAntwort()) {
        return;
    }
    ui_.ErgebnisE->setReadOnly(true);
    ui_.AufgabeB->setEnabled(false);
    ui_.CheckB->setEnabled(false);

    const Pruefung pruefung = spiel_.Pruefe(ui_.ErgebnisE->text().toStdString());
    const QString kommentar = AlsText(Kommentar(pruefung.urteil));
    switch (pruefung.urteil) {
    case Urteil::Richtig:
        SetzeFarbe(*ui_.commentL, QPalette::Window, gruen);
        Beschrifte(*ui_.commentL, kommentar);
        ui_.AufgabeB->setEnabled(true);
        ui_.AufgabeB->setDefault(true);
        break;
    case Urteil::FalschNochmal:
        SetzeFarbe(*ui_.commentL, QPalette::Window, rot);
        Beschrifte(*ui_.commentL, kommentar);
        ui_.CheckB->setEnabled(true);
        ui_.CheckB->setDefault(true);
        ui_.ErgebnisE->setReadOnly(false);
        Beschrifte(*ui_.versuchL, AlsText(VersuchText(pruefung.versuch)));
        break;
    case Urteil::FalschVorbei:
        SetzeFarbe(*ui_.commentL, QPalette::Window, rot);
        Beschrifte(*ui_.commentL, kommentar);
        // The field is editable again under KorrP, which covers it with the right value.
        ui_.CheckB->setDefault(true);
        ui_.ErgebnisE->setReadOnly(false);
        ui_.BaumPB->ZeigeWeg(*pruefung.weg);
        ui_.KorrP->show();
        ui_.AufgabeB->setEnabled(true);
        ui_.AufgabeB->setDefault(true);
        break;
    }

    // The hint's rule stands in the caption, and its node is marked.
    ZeigeBaumueberschrift(AlsText(Baumueberschrift(
        spiel_.AktuellesVorhaben(), pruefung.urteil == Urteil::FalschNochmal, pruefung.tipp)));
    ui_.BaumPB->Markiere(pruefung.tipp ? std::optional(pruefung.tipp->knoten) : std::nullopt);

    if (pruefung.gewonnen) {
        // Points and level stay as they were; they lie under the victory panel.
        ui_.AufgabeB->setEnabled(false);
        ui_.EndeB->setDefault(true);
        ui_.superP->show();
        Beschrifte(*ui_.SuperL, AlsText(siegText));
    } else {
        ui_.ErgebnisE->setFocus();
        ui_.ErgebnisE->selectAll();
        Beschrifte(*ui_.PunkteL, QString::number(pruefung.punkte));
        Beschrifte(*ui_.LevelL, QString::number(pruefung.stufe));
    }
    BeschreibeAntwortfeld(Antwortfeldbeschreibung(pruefung));
    ansage_->Sage(AlsText(PruefAnsage(pruefung)));
}

void TminurF::DokuBClick() {
    ui_.DokuM->setVisible(ui_.DokuM->isHidden());
}

void TminurF::EndeBClick() {
    close();
}

void TminurF::BaumPBClick() {
    const std::optional<Loesungsweg>& weg = spiel_.Weg();
    if (!weg) {
        return;
    }
    if (ui_.BaumPB->ZeigtWeg()) {
        ui_.BaumPB->VerbergeWeg();
        ansage_->Sage(AlsText(wegAusgeblendet));
    } else {
        ui_.BaumPB->ZeigeWeg(*weg);
        ansage_->Sage(AlsText(WegAnsage(*weg)));
    }
}

void TminurF::ZeigeBaumueberschrift(const QString& text) {
    if (text == ui_.BaumL->text()) {
        return;
    }
    // A line of the caption is a pixel higher than the label: standing on the label's bottom, a
    // sentence loses only empty space above its letters, not the tails of its p and g.
    ui_.BaumL->setAlignment(Qt::AlignHCenter |
                            (text == AlsText(termbaumText) ? Qt::AlignTop : Qt::AlignBottom));
    Beschrifte(*ui_.BaumL, text);
}

void TminurF::ZeichneBaum() {
    ui_.BaumPB->SetzeForm(spiel_.AktuelleAufgabe().baumTyp);
    ui_.BaumPB->repaint();
}

// "neue Aufgabe" where it answers Enter (at the start, after a solved or a lost exercise);
// otherwise the answer field, from which Enter reaches "Prüfen" while an exercise is open and
// "Ende" once the game is won. "Ende" itself gets the focus only from the pupil: a Tab, an arrow
// key from the next button, a click.
// Asked while a handler is halfway through, with no marked button enabled, it gives the field,
// where the exercise that handler opens or checks is answered.
QWidget* TminurF::Fokusziel() const {
    // The control that loses the focus is already disabled or hidden, so the Enter rule looks
    // past it to the marked buttons.
    QPushButton* knopf = EnterZiel(*this);
    if (knopf == ui_.AufgabeB) {
        return knopf;
    }
    return ui_.ErgebnisE;
}

// The focus stays in the answer field after a check, so the field itself tells a screen reader
// the verdict: a changed description of the focused control is read out. Empty while the
// exercise has not been checked.
void TminurF::BeschreibeAntwortfeld(std::string_view beschreibung) {
    // Qt announces every setting of a description, an unchanged one too.
    if (const QString text = AlsText(beschreibung);
        text != ui_.ErgebnisE->accessibleDescription()) {
        ui_.ErgebnisE->setAccessibleDescription(text);
    }
}

} // namespace minurix

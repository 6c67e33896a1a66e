// SPDX-License-Identifier: GPL-3.0-or-later
#include "minuru.h"

#include "ansage.h"
#include "erklaerung.h"
#include "fensterzugang.h"
#include "formhilfe.h"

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
#include <QShortcut>
#include <QShowEvent>
#include <QString>
#include <QStringList>

#include <limits>
#include <string>
#include <string_view>

namespace minurix {

namespace {

QString AlsText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Sets the caption only where it changed: a screen reader hears every new name of a label.
void Zeige(QLabel& label, const std::string& text) {
    QString zeilen = AlsText(text);
    zeilen.replace(u'\r', u'\n');
    if (zeilen != label.text() || zeilen.simplified() != label.accessibleName()) {
        Beschrifte(label, AlsText(text));
    }
}

// Qt announces every setting of a description, an unchanged one too.
void Beschreibe(QWidget& widget, const std::string& beschreibung) {
    if (const QString text = AlsText(beschreibung); text != widget.accessibleDescription()) {
        widget.setAccessibleDescription(text);
    }
}

void Zeige(QPushButton& knopf, Knopfstand stand) {
    knopf.setEnabled(stand.aktiv);
    knopf.setDefault(stand.markiert);
}

} // namespace

TminurF::TminurF(Spielleitung& spiel, QWidget* parent) : QWidget(parent), anzeige_(spiel) {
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
    // The memo lies over the play area at the start and whenever the explanation is shown.
    // Filled, it is opaque, and Qt paints nothing that it covers: the panels under it, and the
    // fonts of their labels, wait until it is hidden.
    ui_.DokuM->setAutoFillBackground(true);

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
        if (QPushButton* knopf = KnopfVon(EnterZiel(anzeige_.Aktuell(), KnopfMitFokus()))) {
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
    // "Ende" may be next and would then answer Enter itself. Whatever a step hides or disables,
    // the focus goes where the game's display says instead; a Tab finds the focused control
    // still visible and enabled and moves along the tab order.
    if (const QWidget* fokus = focusWidget();
        fokus != nullptr && (!fokus->isVisibleTo(this) || !fokus->isEnabled())) {
        SteuerelementVon(anzeige_.Aktuell().ersatzfokus)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void TminurF::FormActivate() {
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
    Zeige(anzeige_.Beginne());
}

void TminurF::AufgabeBClick() {
    Zeige(anzeige_.BeginneAufgabe());
    // Events run between the passes, so a click may arrive while KorrP still holds the value
    // of the previous exercise; the game takes no answer until the generation is over. Closing
    // the window meanwhile only hides it: the generation finishes its passes and the program
    // ends once this handler returns.
    Zeige(anzeige_.ErzeugeAufgabe([this](const Baumbild& baum) {
        ui_.BaumPB->Zeige(baum);
        ui_.BaumPB->repaint();
        QCoreApplication::processEvents();
    }));
}

void TminurF::CheckBClick() {
    Zeige(anzeige_.Pruefe(ui_.ErgebnisE->text().toStdString()));
}

void TminurF::DokuBClick() {
    Zeige(anzeige_.SchalteErklaerung());
}

void TminurF::EndeBClick() {
    Zeige(anzeige_.Beende());
}

void TminurF::BaumPBClick() {
    Zeige(anzeige_.SchalteWeg());
}

void TminurF::Zeige(const Anzeige& anzeige) {
    if (anzeige.beendet) {
        close();
        return;
    }
    // The focus stays in the answer field after a check, so the field's description tells a
    // screen reader the verdict. A verdict that goes leaves the field before the focus moves
    // there, so that the field is not announced with the last exercise's verdict; a new one
    // comes once the focus is placed.
    if (anzeige.ergebnisEBeschreibung.empty()) {
        Beschreibe(*ui_.ErgebnisE, {});
    }
    ui_.DokuM->setVisible(anzeige.dokuMSichtbar);
    ui_.KorrP->setVisible(anzeige.korrPSichtbar);
    ui_.ErgebnisE->setReadOnly(anzeige.ergebnisENurLesen);
    if (anzeige.ergebnisESetzen) {
        ui_.ErgebnisE->setText(AlsText(anzeige.ergebnisE));
    }
    // The focus goes to its place before the buttons are switched, so that it does not pass
    // through another control on its way from a button that is disabled.
    if (QWidget* ziel = SteuerelementVon(anzeige.fokus)) {
        ziel->setFocus();
    }
    if (anzeige.ergebnisEAuswaehlen) {
        ui_.ErgebnisE->selectAll();
    }
    minurix::Zeige(*ui_.AufgabeB, anzeige.aufgabeB);
    minurix::Zeige(*ui_.EndeB, anzeige.endeB);
    minurix::Zeige(*ui_.CheckB, anzeige.checkB);
    minurix::Zeige(*ui_.DokuB, anzeige.dokuB);
    ui_.superP->setVisible(anzeige.superPSichtbar);

    minurix::Zeige(*ui_.versuchL, anzeige.versuchL);
    if (anzeige.commentLGefaerbt) {
        const Farbe farbe = anzeige.commentLFarbe;
        SetzeFarbe(*ui_.commentL, QPalette::Window, QColor(farbe.rot, farbe.gruen, farbe.blau));
    }
    minurix::Zeige(*ui_.commentL, anzeige.commentL);
    minurix::Zeige(*ui_.aL, anzeige.aL);
    minurix::Zeige(*ui_.bL, anzeige.bL);
    minurix::Zeige(*ui_.cL, anzeige.cL);
    minurix::Zeige(*ui_.dL, anzeige.dL);
    minurix::Zeige(*ui_.rz1L, anzeige.rz1L);
    minurix::Zeige(*ui_.rz2L, anzeige.rz2L);
    minurix::Zeige(*ui_.rz3L, anzeige.rz3L);
    minurix::Zeige(*ui_.TermL, anzeige.termL);
    // A screen reader reads the dash and the bullet as punctuation; the description names the
    // operation.
    Beschreibe(*ui_.rz1L, anzeige.rz1Gesprochen);
    Beschreibe(*ui_.rz2L, anzeige.rz2Gesprochen);
    Beschreibe(*ui_.rz3L, anzeige.rz3Gesprochen);
    Beschreibe(*ui_.TermL, anzeige.termGesprochen);
    minurix::Zeige(*ui_.KorrP, anzeige.korrP);
    ZeigeBaumueberschrift(anzeige);
    minurix::Zeige(*ui_.PunkteL, anzeige.punkteL);
    minurix::Zeige(*ui_.LevelL, anzeige.levelL);
    minurix::Zeige(*ui_.SuperL, anzeige.superL);
    minurix::Zeige(*ui_.versionL, anzeige.versionL);
    ui_.BaumPB->Zeige(anzeige.baum);

    if (!anzeige.ergebnisEBeschreibung.empty()) {
        Beschreibe(*ui_.ErgebnisE, anzeige.ergebnisEBeschreibung);
    }
    if (!anzeige.ansage.empty()) {
        ansage_->Sage(AlsText(anzeige.ansage));
    }
}

void TminurF::ZeigeBaumueberschrift(const Anzeige& anzeige) {
    const QString text = AlsText(anzeige.baumL);
    if (text == ui_.BaumL->text()) {
        return;
    }
    ui_.BaumL->setAlignment(Qt::AlignHCenter |
                            (anzeige.baumLUnten ? Qt::AlignBottom : Qt::AlignTop));
    Beschrifte(*ui_.BaumL, text);
}

QPushButton* TminurF::KnopfVon(Knopf knopf) const {
    switch (knopf) {
    case Knopf::AufgabeB:
        return ui_.AufgabeB;
    case Knopf::EndeB:
        return ui_.EndeB;
    case Knopf::CheckB:
        return ui_.CheckB;
    case Knopf::DokuB:
        return ui_.DokuB;
    case Knopf::Keiner:
        break;
    }
    return nullptr;
}

Knopf TminurF::KnopfMitFokus() const {
    for (const Knopf knopf : {Knopf::AufgabeB, Knopf::EndeB, Knopf::CheckB, Knopf::DokuB}) {
        if (KnopfVon(knopf) == focusWidget()) {
            return knopf;
        }
    }
    return Knopf::Keiner;
}

QWidget* TminurF::SteuerelementVon(Fokus fokus) const {
    switch (fokus) {
    case Fokus::AufgabeB:
        return ui_.AufgabeB;
    case Fokus::ErgebnisE:
        return ui_.ErgebnisE;
    case Fokus::Bleibt:
        break;
    }
    return nullptr;
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
// A monkey at the real window: a seeded stream of clicks, keys, typed and pasted text, some of
// it arriving while a generation runs, and the correct value often enough that games are won.
// After every event the controls must show the state of play that a model of the game derives
// from what the window showed before: the state table, the attempt, the comment, the points and
// the level, with the points kept by the scoring rules from the values that KorrP holds. The focus
// goes to "Ende" only by the pupil's Tab, arrow key or click, never on the window's own way; and
// unless it is on a button or in the memo where the pupil put it, Enter reaches the button the
// state table names.
//
// MONKEY_SEED replays a run (the seed is printed); MONKEY_EVENTS sets its length.

#include "engine/aufgabe.h"
#include "engine/zufall.h"
#include "scoring/antwort.h"
#include "spiel/spielleitung.h"
#include "tests/support/term_leser.h"
#include "tests/window/fenster_hilfe.h"
#include "window/minuru.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>

namespace {

using minurix::TminurF;

// In creation order, which the Enter rule follows among marked buttons.
const char* const knopfNamen[] = {"AufgabeB", "EndeB", "CheckB", "DokuB"};

enum class Phase { Start, Offen, Geloest, Verloren, Gewonnen, Geschlossen };

const QString richtigText = QStringLiteral("\n\nRichtig!");
const QString falschText = QStringLiteral("\nFalsch!\n\nVersuch\u00B4s\nnochmal!");
const QString verlorenText = QStringLiteral("\nFalsch!");
const QString wiederholungText = QStringLiteral("Wiederholung einer verlorenen Aufgabe");
const QString siegText = QStringLiteral("\nSuper!!!\n\nDu hast mich geschafft!\n\n"
                                        "Ich kann nicht mehr!\n\nIch geb\u00B4s auf...");

// The level table, written out on its own.
int StufeZu(int punkte) {
    return punkte >= 500 ? 5 : punkte >= 75 ? 4 : punkte >= 25 ? 3 : punkte >= 12 ? 2 : 1;
}

// The game's draws come from a seeded engine; each draw may also queue an event for the
// monkey, which the generation then handles between its passes.
class AffenZufall final : public minurix::Zufallsquelle {
public:
    explicit AffenZufall(std::uint32_t saat) : engine_(saat) {}

    void SaeAusUhr() override {}

    std::int32_t Zufall(std::int32_t n) override {
        beiJedemWurf();
        return std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine_);
    }

    std::function<void()> beiJedemWurf = [] {};

private:
    std::mt19937 engine_;
};

// What the window must show, kept from the events and from the values the window revealed.
struct Modell {
    Phase phase = Phase::Start;
    bool erzeugung = false; // NeueAufgabe runs and lets events in between its passes
    int versuch = 0;        // 0 before the first exercise
    int punkte = 0;
    int stufe = 1;
    int gezeigtePunkte = 0; // what PunkteL and LevelL show; the win leaves them as they were
    int gezeigteStufe = 1;
    bool memo = true;
    QString kommentar;
    int wert = 0;               // of the exercise on the board, from KorrP
    int operatoren = 0;         // op1 + op2 + op3, from the signs shown
    int letzterWert = 2;        // the game starts with 2 as the previous value
    QString feldGeprueft;       // the answer checked last; the field is read-only after it
    bool wiederholung = false;  // the exercise on the board is a lost one posed again
    QStringList verloreneTerme; // lost exercises that have not come back yet
};

struct Zahlen {
    long ereignisse = 0;
    long waehrendErzeugung = 0;
    long fenster = 0;
    long aufgaben = 0;
    long pruefungen = 0;
    long siege = 0;
    long geschlossen = 0;
    long geschlossenWaehrendErzeugung = 0;
    long uebungen = 0;       // exercises that practise a kind of mistake
    long wiederholungen = 0; // lost exercises posed again
    long enterProben = 0;    // states in which Enter had to reach the state table's button
    long fokuswechsel = 0;   // focus changes watched for a move to Ende
};

class Affe {
public:
    Affe(std::uint32_t saat, long ziel)
        : saat_(saat), ziel_(ziel), zufall_(saat), wuerfel_(saat ^ 0x5bd1e995u) {
        zufall_.beiJedemWurf = [this] { BeiWurf(); };
        QObject::connect(qApp, &QApplication::focusChanged, qApp,
                         [this](QWidget* /*vorher*/, QWidget* jetzt) { BeiFokuswechsel(jetzt); });
    }

    // Runs the events; an empty text when every check held, else what failed.
    QString Lauf() {
        NeuesFenster();
        while (fehler_.isEmpty() && zahlen_.ereignisse < ziel_) {
            if (modell_.phase == Phase::Geschlossen) {
                NeuesFenster();
                continue;
            }
            Ereignis();
            QCoreApplication::processEvents();
            Verlange(!modell_.erzeugung, QStringLiteral("a generation did not come to its end"));
            Pruefe();
        }
        if (fehler_.isEmpty() && modell_.phase != Phase::Geschlossen) {
            Protokolliere(QStringLiteral("Ende at the end of the run"));
            endeFrei_ = true;
            KlickeKnopf("EndeB");
            Pruefe();
        }
        return fehler_;
    }

    const Zahlen& zahlen() const { return zahlen_; }

private:
    template <typename T = QWidget> T* K(const char* name) const {
        T* kontrolle = fenster_->findChild<T*>(QString::fromLatin1(name));
        if (kontrolle == nullptr) {
            std::fprintf(stderr, "no control %s of that kind in the window\n", name);
            std::abort();
        }
        return kontrolle;
    }

    QLineEdit* Feld() const { return K<QLineEdit>("ErgebnisE"); }
    QPlainTextEdit* Memo() const { return K<QPlainTextEdit>("DokuM"); }
    QString Text(const char* label) const { return K<QLabel>(label)->text(); }

    int Wurf(int n) { return std::uniform_int_distribution<int>(0, n - 1)(wuerfel_); }

    void Verlange(bool bedingung, const QString& regel) {
        if (bedingung || !fehler_.isEmpty()) {
            return;
        }
        fehler_ = QStringLiteral("%1\n  at event %2 of the run with MONKEY_SEED=%3; the last "
                                 "events, oldest first:\n    %4")
                      .arg(regel, QString::number(zahlen_.ereignisse), QString::number(saat_),
                           letzte_.join(QStringLiteral("\n    ")));
    }

    void Protokolliere(const QString& was) {
        letzte_.append(QStringLiteral("%1%2").arg(tiefe_ > 0 ? "  (during generation) " : "", was));
        if (letzte_.size() > 25) {
            letzte_.removeFirst();
        }
    }

    void NeuesFenster() {
        fenster_.reset();
        modell_ = Modell{};
        ++zahlen_.fenster;
        spiel_ = std::make_unique<minurix::Spielleitung>(zufall_);
        fenster_ = std::make_unique<TminurF>(*spiel_);
        for (const char* name : knopfNamen) {
            const QString knopf = QString::fromLatin1(name);
            // Connected after the window's own handler, so this runs once the handler is done.
            QObject::connect(K<QPushButton>(name), &QPushButton::clicked, fenster_.get(),
                             [this, knopf] { NachKlick(knopf); });
        }
        endeFrei_ = false;
        gewaehlt_ = nullptr;
        fenster_->show();
        Verlange(QTest::qWaitForWindowExposed(fenster_.get()), QStringLiteral("window not shown"));
        // The pupil's clicks go to the active window, where Qt hands on a focus the window
        // takes away.
        Verlange(QTest::qWaitForWindowActive(fenster_.get()), QStringLiteral("window not active"));
        Protokolliere(QStringLiteral("new window"));
        Pruefe();
    }

    // An exercise begins: by the first draw of its generation, or, for a lost exercise posed
    // again, which draws nothing, once "neue Aufgabe" has shown it.
    void AufgabeBeginnt() {
        Verlange(modell_.phase == Phase::Start || modell_.phase == Phase::Geloest ||
                     modell_.phase == Phase::Verloren,
                 QStringLiteral("a generation started outside Start, Solved and Lost"));
        modell_.erzeugung = true;
        modell_.phase = Phase::Offen;
        modell_.versuch = 1;
        modell_.memo = false;
        modell_.kommentar.clear();
        ++zahlen_.aufgaben;
        verschachtelt_ = 0;
    }

    // The first draw of a generation shows that AufgabeBClick got as far as NeueAufgabe.
    void BeiWurf() {
        if (!modell_.erzeugung) {
            AufgabeBeginnt();
        }
        if (verschachtelt_ < 12 && Wurf(10) == 0) {
            ++verschachtelt_;
            QMetaObject::invokeMethod(
                fenster_.get(),
                [this] {
                    // The generation lets pending events in after every pass, its last too.
                    if (tiefe_ != 0 || !modell_.erzeugung) {
                        Verlange(false, QStringLiteral("an event queued during a generation ran "
                                                       "after it"));
                        return;
                    }
                    ++tiefe_;
                    if (Ereignis()) {
                        ++zahlen_.waehrendErzeugung;
                    }
                    Pruefe();
                    --tiefe_;
                },
                Qt::QueuedConnection);
        }
    }

    void NachKlick(const QString& knopf) {
        geklickt_[tiefe_].append(knopf);
        if (knopf == QLatin1String("AufgabeB")) {
            NachNeuerAufgabe();
        } else if (knopf == QLatin1String("CheckB")) {
            NachPruefen();
        } else if (knopf == QLatin1String("DokuB")) {
            modell_.memo = !modell_.memo;
        } else {
            modell_.phase = Phase::Geschlossen;
            ++zahlen_.geschlossen;
            zahlen_.geschlossenWaehrendErzeugung += modell_.erzeugung ? 1 : 0;
        }
    }

    void NachNeuerAufgabe() {
        modell_.wiederholung = Text("BaumL") == wiederholungText;
        if (modell_.wiederholung && !modell_.erzeugung) {
            AufgabeBeginnt();
        }
        Verlange(modell_.erzeugung, QStringLiteral("neue Aufgabe ran no generation"));
        zahlen_.uebungen += Text("BaumL").startsWith(QStringLiteral("\u00dcbung: ")) ? 1 : 0;
        if (modell_.wiederholung) {
            ++zahlen_.wiederholungen;
            Verlange(modell_.verloreneTerme.removeOne(Text("TermL")),
                     QStringLiteral("posed again, but never lost: ") + Text("TermL"));
        }
        modell_.erzeugung = false;
        bool istZahl = false;
        modell_.wert = Text("KorrP").toInt(&istZahl);
        Verlange(istZahl, QStringLiteral("KorrP holds no number: ") + Text("KorrP"));
        const std::string term = Text("TermL").toStdString();
        const auto gelesen = minurix::termleser::WertDesTexts(term);
        Verlange(gelesen && gelesen->nenner == 1 && gelesen->zaehler == modell_.wert,
                 QStringLiteral("the term %1 does not have the value %2 in KorrP")
                     .arg(Text("TermL"))
                     .arg(modell_.wert));
        Verlange(modell_.wert != modell_.letzterWert,
                 QStringLiteral("the exercise repeats the previous value"));
        modell_.letzterWert = modell_.wert;
        modell_.operatoren = 0;
        for (const char* label : {"rz1L", "rz2L", "rz3L"}) {
            const std::string zeichen = Text(label).toStdString();
            const auto gefunden =
                std::find(minurix::Rechenzeichen.begin(), minurix::Rechenzeichen.end(), zeichen);
            Verlange(gefunden != minurix::Rechenzeichen.end(),
                     QStringLiteral("%1 shows no operator sign").arg(label));
            modell_.operatoren += static_cast<int>(gefunden - minurix::Rechenzeichen.begin());
        }
    }

    // The scoring rules, applied to what the window revealed.
    void NachPruefen() {
        if (modell_.erzeugung) {
            return; // a check during a generation does not count
        }
        Verlange(modell_.phase == Phase::Offen,
                 QStringLiteral("Pruefen ran while no exercise was open"));
        ++zahlen_.pruefungen;
        const QString antwort = Feld()->text();
        modell_.feldGeprueft = antwort;
        const int gezaehlt = minurix::WandleAntwort(antwort.toStdString()).value_or(0);
        if (gezaehlt == modell_.wert) {
            modell_.punkte +=
                std::abs(modell_.wert / 40 + 1) * (modell_.operatoren + 1) * modell_.stufe;
            modell_.stufe = StufeZu(modell_.punkte);
            modell_.kommentar = richtigText;
            if (modell_.stufe == 5) {
                modell_.phase = Phase::Gewonnen;
                ++zahlen_.siege;
                gewonnenBei_ = zahlen_.ereignisse;
                Verlange(Text("SuperL") == siegText, QStringLiteral("SuperL: ") + Text("SuperL"));
                return;
            }
            modell_.phase = Phase::Geloest;
        } else {
            modell_.punkte =
                static_cast<int>(std::lround(modell_.punkte * (5 - modell_.versuch) / 5.0));
            modell_.stufe = StufeZu(modell_.punkte);
            if (modell_.versuch < 3) {
                ++modell_.versuch;
                modell_.kommentar = falschText;
            } else {
                modell_.kommentar = verlorenText;
                modell_.phase = Phase::Verloren;
                // A lost exercise comes back once, a lost repeat never.
                if (!modell_.wiederholung) {
                    modell_.verloreneTerme.append(Text("TermL"));
                }
            }
        }
        modell_.gezeigtePunkte = modell_.punkte;
        modell_.gezeigteStufe = modell_.stufe;
    }

    // The state table, against the model.
    void Pruefe() {
        if (!fehler_.isEmpty()) {
            return;
        }
        const Phase phase = modell_.phase;
        if (phase == Phase::Geschlossen) {
            Verlange(!fenster_->isVisible(), QStringLiteral("the window stayed open after Ende"));
            return;
        }
        Verlange(fenster_->isVisible(), QStringLiteral("the window closed"));
        const bool neu =
            phase == Phase::Start || phase == Phase::Geloest || phase == Phase::Verloren;
        const char* enterKnopf = neu ? "AufgabeB" : phase == Phase::Offen ? "CheckB" : "EndeB";
        QStringList angeschaltet;
        QStringList markiert;
        for (const char* name : knopfNamen) {
            const QPushButton* knopf = K<QPushButton>(name);
            if (knopf->isEnabled()) {
                angeschaltet.append(QString::fromLatin1(name));
                if (knopf->isDefault()) {
                    markiert.append(QString::fromLatin1(name));
                }
            }
        }
        QStringList erwartet; // in creation order
        if (neu) {
            erwartet.append(QStringLiteral("AufgabeB"));
        }
        erwartet.append(QStringLiteral("EndeB"));
        if (phase == Phase::Offen) {
            erwartet.append(QStringLiteral("CheckB"));
        }
        erwartet.append(QStringLiteral("DokuB"));
        Verlange(angeschaltet == erwartet, QStringLiteral("enabled buttons %1, expected %2")
                                               .arg(angeschaltet.join(' '), erwartet.join(' ')));
        Verlange(markiert == QStringList{QString::fromLatin1(enterKnopf)},
                 QStringLiteral("marked and enabled: %1, expected %2")
                     .arg(markiert.join(' '), QString::fromLatin1(enterKnopf)));

        const bool nurLesen = phase == Phase::Geloest || phase == Phase::Gewonnen;
        Verlange(Feld()->isReadOnly() == nurLesen, QStringLiteral("the answer field's read-only"));
        if (nurLesen) {
            Verlange(Feld()->text() == modell_.feldGeprueft,
                     QStringLiteral("the read-only answer field changed"));
        }
        Verlange(K("KorrP")->isVisible() == (phase == Phase::Verloren),
                 QStringLiteral("KorrP's visibility"));
        if (phase == Phase::Verloren) {
            Verlange(Text("KorrP") == QString::number(modell_.wert),
                     QStringLiteral("KorrP shows ") + Text("KorrP"));
        }
        Verlange(K("superP")->isVisible() == (phase == Phase::Gewonnen),
                 QStringLiteral("superP's visibility"));
        Verlange(Memo()->isVisible() == modell_.memo, QStringLiteral("the memo's visibility"));
        // The tree never gives away an answer still to be found, and a hint stands only over an
        // exercise that is still open after a wrong answer.
        if (phase == Phase::Start || phase == Phase::Offen) {
            Verlange(K("BaumPB")->accessibleDescription().isEmpty(),
                     QStringLiteral("the tree shows the way while the answer is to be found"));
        }
        // Beside the hint, an open exercise may name why it was posed: to practise a kind of
        // mistake, or as a lost one again.
        const bool anlass = Text("BaumL").startsWith(QStringLiteral("\u00dcbung: ")) ||
                            Text("BaumL") == wiederholungText;
        Verlange(
            Text("BaumL") == QStringLiteral("Termbaum") ||
                (phase == Phase::Offen && (modell_.versuch > 1 || anlass) && !modell_.erzeugung),
            QStringLiteral("BaumL shows ") + Text("BaumL"));

        const QString versuch = modell_.versuch == 0
                                    ? QStringLiteral("x. Versuch")
                                    : QStringLiteral("%1. Versuch").arg(modell_.versuch);
        Verlange(Text("versuchL") == versuch, QStringLiteral("versuchL shows ") + Text("versuchL") +
                                                  QStringLiteral(", not ") + versuch);
        Verlange(Text("commentL") == modell_.kommentar,
                 QStringLiteral("commentL shows ") + Text("commentL"));
        Verlange(Text("PunkteL") == QString::number(modell_.gezeigtePunkte),
                 QStringLiteral("PunkteL shows %1, the scoring rules give %2")
                     .arg(Text("PunkteL"))
                     .arg(modell_.gezeigtePunkte));
        Verlange(Text("LevelL") == QString::number(modell_.gezeigteStufe),
                 QStringLiteral("LevelL shows %1, the scoring rules give %2")
                     .arg(Text("LevelL"))
                     .arg(modell_.gezeigteStufe));
        Verlange(Text("LevelL").toInt() == StufeZu(Text("PunkteL").toInt()),
                 QStringLiteral("LevelL does not follow PunkteL"));

        // A button or the memo answers or keeps Enter itself, where the pupil put the focus.
        QWidget* fokus = fenster_->focusWidget();
        const bool eigeneWahl = fokus != nullptr && fokus == gewaehlt_ &&
                                (qobject_cast<QPushButton*>(fokus) != nullptr || fokus == Memo());
        if (!eigeneWahl) {
            ++zahlen_.enterProben;
            const QPushButton* ziel = EnterZiel();
            Verlange(ziel == K<QPushButton>(enterKnopf),
                     QStringLiteral("with the focus in %1, Enter would reach %2, not %3")
                         .arg(fokus != nullptr ? fokus->objectName() : QStringLiteral("-"),
                              ziel != nullptr ? ziel->objectName() : QStringLiteral("nothing"),
                              QString::fromLatin1(enterKnopf)));
        }
    }

    // The window never hands the focus to Ende itself, not even on the way to its place: a
    // screen reader would announce it, and Enter there would end the game.
    void BeiFokuswechsel(const QWidget* jetzt) {
        if (!fenster_ || jetzt == nullptr || jetzt->window() != fenster_.get()) {
            return;
        }
        ++zahlen_.fokuswechsel;
        Verlange(endeFrei_ || jetzt != K("EndeB"),
                 QStringLiteral("the focus went to Ende without the pupil's key or click"));
    }

    // The control that a key moving the focus or a click gave the focus to stays the pupil's
    // choice while the focus stays there.
    void MerkeFokuswahl(bool bewegt, const QWidget* geklickt) {
        QWidget* fokus = fenster_->focusWidget();
        if (bewegt || (geklickt != nullptr && fokus != nullptr &&
                       (fokus == geklickt || fokus->isAncestorOf(geklickt)))) {
            gewaehlt_ = fokus;
        } else if (fokus != gewaehlt_) {
            gewaehlt_ = nullptr;
        }
    }

    enum class Art {
        Knopf,
        Memo,
        Baum,
        Irgendwo,
        Feld,
        Enter,
        Tab,
        Leertaste,
        Tippen,
        Einfuegen,
        Taste,
        Richtig,
    };

    struct Wahl {
        Art art;
        QPoint punkt{};
        bool doppelt = false; // a double click
        QString text{};
        Qt::Key taste = Qt::Key_unknown;
        Qt::KeyboardModifiers mods = Qt::NoModifier;
    };

    QWidget* Fokus() const {
        QWidget* fokus = fenster_->focusWidget();
        return fokus != nullptr ? fokus : fenster_.get();
    }

    QPushButton* FokusKnopf() const {
        auto* knopf = qobject_cast<QPushButton*>(fenster_->focusWidget());
        return knopf != nullptr && knopf->isEnabled() ? knopf : nullptr;
    }

    bool FokusImMemo() const {
        QWidget* fokus = fenster_->focusWidget();
        return fokus != nullptr && (fokus == Memo() || Memo()->isAncestorOf(fokus));
    }

    // The button Enter must activate now; null when the memo keeps it.
    QPushButton* EnterZiel() const {
        if (QPushButton* knopf = FokusKnopf()) {
            return knopf;
        }
        if (FokusImMemo()) {
            return nullptr;
        }
        for (const char* name : knopfNamen) {
            auto* knopf = K<QPushButton>(name);
            if (knopf->isEnabled() && knopf->isDefault()) {
                return knopf;
            }
        }
        return nullptr;
    }

    QPoint Mitte(const char* name) const {
        const QWidget* w = K(name);
        return w->mapTo(fenster_.get(), w->rect().center());
    }

    QPoint IrgendwoIn(const QRect& rechteck) {
        return {rechteck.left() + Wurf(rechteck.width()), rechteck.top() + Wurf(rechteck.height())};
    }

    // What a pupil gets who makes a typical mistake in the term as the window shows it: the
    // brackets dropped, or the first negative number after a minus or a plus taken by its size.
    // Empty where the term has no such place or the mistake leaves a remainder.
    std::optional<int> Fehlwert(const std::string& term) {
        std::string falsch = minurix::termleser::OhneKlammern(term);
        if (Wurf(3) != 0) {
            const std::string vor = Wurf(2) == 0 ? "\u2013  (-" : "+  (-";
            const std::size_t pos = term.find(vor);
            if (pos == std::string::npos) {
                return std::nullopt;
            }
            const std::size_t ziffern = pos + vor.size();
            const std::size_t zu = term.find(')', ziffern);
            falsch = term.substr(0, ziffern - 2) + term.substr(ziffern, zu - ziffern) +
                     term.substr(zu + 1);
        }
        const auto wert = minurix::termleser::WertDesTexts(falsch);
        if (!wert || wert->nenner != 1) {
            return std::nullopt;
        }
        return static_cast<int>(wert->zaehler);
    }

    QString ZufallsText() {
        static const QString zeichen =
            QStringLiteral("0123456789-+ ?abcxyz\u00e4\u00f6\u00fc\u00df\u0663\uff15\u2013\u00b4");
        switch (Wurf(7)) {
        case 0:
            return QString::number(Wurf(601) - 300);
        case 6:
            if (const std::optional<int> falsch = Fehlwert(Text("TermL").toStdString())) {
                return QString::number(*falsch);
            }
            return QString::number(modell_.wert);
        case 1:
            return QString::number(modell_.wert + Wurf(7) - 3);
        case 2:
            return QString(Wurf(4), u' ') + QString::number(Wurf(41) - 20);
        case 3: {
            QString text;
            for (int i = Wurf(300) + 40; i > 0; --i) {
                text += zeichen[Wurf(static_cast<int>(zeichen.size()))];
            }
            return text;
        }
        default: {
            QString text;
            for (int i = Wurf(8) + 1; i > 0; --i) {
                text += zeichen[Wurf(static_cast<int>(zeichen.size()))];
            }
            return text;
        }
        }
    }

    QString ZufallsEinfuegung() {
        static const QString zeichen = QStringLiteral("0123456789- \t\r\n\x01\x7f?x\u00e4");
        QString text = Wurf(3) == 0 ? QString::number(modell_.wert) : QString();
        for (int i = Wurf(Wurf(10) == 0 ? 3000 : 12); i > 0; --i) {
            text.insert(Wurf(static_cast<int>(text.size()) + 1),
                        zeichen[Wurf(static_cast<int>(zeichen.size()))]);
        }
        return text;
    }

    Wahl Waehle() {
        const bool offen = modell_.phase == Phase::Offen && !modell_.erzeugung;
        struct Gewicht {
            Art art;
            int gewicht;
        };
        const Gewicht gewichte[] = {
            {Art::Knopf, 24}, {Art::Memo, 4},      {Art::Baum, 4},  {Art::Irgendwo, 4},
            {Art::Feld, 5},   {Art::Enter, 10},    {Art::Tab, 5},   {Art::Leertaste, 2},
            {Art::Tippen, 8}, {Art::Einfuegen, 2}, {Art::Taste, 5}, {Art::Richtig, offen ? 60 : 0},
        };
        int summe = 0;
        for (const Gewicht& g : gewichte) {
            summe += g.gewicht;
        }
        int wurf = Wurf(summe);
        Art art = Art::Knopf;
        for (const Gewicht& g : gewichte) {
            if (wurf < g.gewicht) {
                art = g.art;
                break;
            }
            wurf -= g.gewicht;
        }

        Wahl wahl{art};
        wahl.doppelt = Wurf(8) == 0;
        switch (art) {
        case Art::Knopf: {
            static const char* const gewichtet[] = {"AufgabeB", "AufgabeB", "AufgabeB", "CheckB",
                                                    "CheckB",   "CheckB",   "DokuB",    "EndeB"};
            wahl.punkt = Mitte(gewichtet[Wurf(8)]);
            break;
        }
        case Art::Memo:
            wahl.punkt = IrgendwoIn(Memo()->geometry());
            break;
        case Art::Baum: {
            const QWidget* baum = K("BaumPB");
            wahl.punkt = IrgendwoIn(QRect(baum->mapTo(fenster_.get(), QPoint()), baum->size()));
            break;
        }
        case Art::Irgendwo:
            wahl.punkt = IrgendwoIn(fenster_->rect());
            break;
        case Art::Feld:
            wahl.punkt = Mitte("ErgebnisE");
            break;
        case Art::Enter:
            wahl.taste = Wurf(4) == 0 ? Qt::Key_Enter : Qt::Key_Return;
            break;
        case Art::Tab:
            wahl.taste = Wurf(3) == 0 ? Qt::Key_Backtab : Qt::Key_Tab;
            break;
        case Art::Tippen:
            wahl.text = ZufallsText();
            break;
        case Art::Einfuegen:
            wahl.text = ZufallsEinfuegung();
            break;
        case Art::Taste: {
            static const std::pair<Qt::Key, Qt::KeyboardModifiers> tasten[] = {
                {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},
                {Qt::Key_Escape, Qt::NoModifier},    {Qt::Key_Left, Qt::NoModifier},
                {Qt::Key_End, Qt::NoModifier},       {Qt::Key_Home, Qt::ShiftModifier},
                {Qt::Key_A, Qt::ControlModifier},    {Qt::Key_Z, Qt::ControlModifier},
                {Qt::Key_X, Qt::ControlModifier},    {Qt::Key_C, Qt::ControlModifier},
                {Qt::Key_W, Qt::AltModifier}, // the way, as a click on the tree
            };
            const auto& [taste, mods] = tasten[Wurf(static_cast<int>(std::size(tasten)))];
            wahl.taste = taste;
            wahl.mods = mods;
            break;
        }
        case Art::Leertaste:
        case Art::Richtig:
            break;
        }
        return wahl;
    }

    // Whether the event would close the window: Ende clicked, or Enter or the space bar
    // answered by it.
    bool Schliesst(const Wahl& wahl) const {
        const QPushButton* ende = K<QPushButton>("EndeB");
        switch (wahl.art) {
        case Art::Knopf:
        case Art::Memo:
        case Art::Irgendwo:
        case Art::Feld: {
            const QWidget* ziel = fenster_->childAt(wahl.punkt);
            return ziel != nullptr && (ziel == ende || ende->isAncestorOf(ziel));
        }
        case Art::Enter:
            return EnterZiel() == ende;
        case Art::Leertaste:
            return FokusKnopf() == ende;
        case Art::Tippen:
            return FokusKnopf() == ende && wahl.text.contains(u' ');
        default:
            return false;
        }
    }

    // One key press per character; the space bar and letters and digits with their own keys.
    // A space typed into the focused Ende closes the window, and typing stops there.
    void Tippe(QWidget* ziel, const QString& text) {
        for (const QChar zeichen : text) {
            if (!fenster_->isVisible()) {
                return;
            }
            Qt::Key taste = Qt::Key_unknown;
            if (zeichen == u' ') {
                taste = Qt::Key_Space;
            } else if (zeichen >= u'0' && zeichen <= u'9') {
                taste = static_cast<Qt::Key>(Qt::Key_0 + (zeichen.unicode() - u'0'));
            } else if (zeichen >= u'a' && zeichen <= u'z') {
                taste = static_cast<Qt::Key>(Qt::Key_A + (zeichen.unicode() - u'a'));
            }
            QTest::sendKeyEvent(QTest::Click, ziel, taste, QString(zeichen), Qt::NoModifier);
        }
    }

    // Press and release through the window, which hands them to the control under the point.
    // Not QTest::mouseClick, which would let pending events in after the click. Right after the
    // one before, the press is the second of a double click.
    void Klicke(const QPoint& punkt, bool gleichDanach = false) {
        QWindow* fenster = fenster_->windowHandle();
        const QPointF global = fenster->mapToGlobal(QPointF(punkt));
        zeit_ += gleichDanach ? 100 : 1000; // a double click's interval is 400 ms
        qt_handleMouseEvent(fenster, punkt, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, zeit_);
        qt_handleMouseEvent(fenster, punkt, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, zeit_ + 50);
    }

    void KlickeKnopf(const char* name) { Klicke(Mitte(name)); }

    // Runs one event; false when there is no window to send it to, as after Ende during a
    // generation.
    bool Ereignis() {
        if (!fehler_.isEmpty() || !fenster_->isVisible()) {
            return false;
        }
        ++zahlen_.ereignisse;
        if (tiefe_ == 0 && !plan_.empty()) {
            const std::function<void()> schritt = std::move(plan_.front());
            plan_.pop_front();
            schritt();
            MerkeFokuswahl(false, nullptr);
            return true;
        }

        // The victory panel is watched a while before the window is closed.
        const bool siegGesehen =
            modell_.phase == Phase::Gewonnen && zahlen_.ereignisse - gewonnenBei_ > haltenNachSieg_;
        // Otherwise a closing event is let through only now and then, and never while the
        // victory panel is watched.
        const bool festhalten = modell_.phase == Phase::Gewonnen && !siegGesehen;
        Wahl wahl = Waehle();
        while (Schliesst(wahl) && (festhalten || Wurf(20) != 0)) {
            wahl = Waehle();
        }
        if (siegGesehen && tiefe_ == 0) {
            wahl = Wahl{Wurf(2) == 0 ? Art::Knopf : Art::Enter};
            wahl.punkt = Mitte("EndeB");
            wahl.taste = Qt::Key_Return;
            if (wahl.art == Art::Enter && EnterZiel() != K<QPushButton>("EndeB")) {
                wahl.art = Art::Knopf;
            }
            haltenNachSieg_ = 20 + Wurf(60);
        }
        Fuehre(wahl);
        return true;
    }

    void Fuehre(const Wahl& wahl) {
        geklickt_[tiefe_].clear();
        const bool klick = wahl.art == Art::Knopf || wahl.art == Art::Memo ||
                           wahl.art == Art::Baum || wahl.art == Art::Irgendwo ||
                           wahl.art == Art::Feld;
        const QPointer<QWidget> geklickt = klick ? fenster_->childAt(wahl.punkt) : nullptr;
        // A Tab, and an arrow key between the buttons, move the focus as the pupil wants it.
        const bool bewegt =
            wahl.art == Art::Tab ||
            (wahl.art == Art::Taste && (wahl.taste == Qt::Key_Left || wahl.taste == Qt::Key_Right ||
                                        wahl.taste == Qt::Key_Up || wahl.taste == Qt::Key_Down));
        const QWidget* ende = K("EndeB");
        // Only such a key or a click on Ende may take the focus there; an event that runs during
        // a generation restores the permission of the one it interrupted.
        const bool endeFreiVorher = endeFrei_;
        endeFrei_ =
            bewegt || (geklickt != nullptr && (geklickt == ende || ende->isAncestorOf(geklickt)));
        FuehreAus(wahl);
        endeFrei_ = endeFreiVorher;
        if (fenster_->isVisible()) {
            MerkeFokuswahl(bewegt, geklickt);
        }
    }

    void FuehreAus(const Wahl& wahl) {
        switch (wahl.art) {
        case Art::Knopf:
        case Art::Memo:
        case Art::Baum:
        case Art::Irgendwo:
        case Art::Feld:
            for (int klick = 0; klick < (wahl.doppelt ? 2 : 1) && fenster_->isVisible(); ++klick) {
                const QWidget* ziel = fenster_->childAt(wahl.punkt);
                const bool aufMemo = ziel != nullptr && ziel == Memo()->viewport();
                Protokolliere(QStringLiteral("%1 at %2,%3 on %4")
                                  .arg(klick == 0 ? "click" : "second click")
                                  .arg(wahl.punkt.x())
                                  .arg(wahl.punkt.y())
                                  .arg(ziel != nullptr ? ziel->objectName() : QStringLiteral("-")));
                const bool memoVorher = modell_.memo;
                Klicke(wahl.punkt, klick > 0);
                if (aufMemo) {
                    // A click on the memo's text hides it, as DokuB does.
                    modell_.memo = !memoVorher;
                }
            }
            break;
        case Art::Enter: {
            const QPushButton* ziel = EnterZiel();
            Protokolliere(QStringLiteral("Enter in %1").arg(Fokus()->objectName()));
            QTest::keyClick(Fokus(), wahl.taste);
            PruefeGeklickt(ziel, QStringLiteral("Enter"));
            break;
        }
        case Art::Leertaste: {
            const QPushButton* ziel = FokusKnopf();
            Protokolliere(QStringLiteral("space bar in %1").arg(Fokus()->objectName()));
            QTest::keyClick(Fokus(), Qt::Key_Space);
            PruefeGeklickt(ziel, QStringLiteral("the space bar"));
            break;
        }
        case Art::Tab:
        case Art::Taste:
            Protokolliere(QStringLiteral("key %1 (modifiers %2) in %3")
                              .arg(wahl.taste, 0, 16)
                              .arg(wahl.mods.toInt(), 0, 16)
                              .arg(Fokus()->objectName()));
            QTest::keyClick(Fokus(), wahl.taste, wahl.mods);
            break;
        case Art::Tippen:
            Protokolliere(QStringLiteral("typed \"%1\" in %2")
                              .arg(wahl.text.left(40), Fokus()->objectName()));
            Tippe(Fokus(), wahl.text);
            break;
        case Art::Einfuegen:
            Protokolliere(QStringLiteral("pasted %1 characters in %2")
                              .arg(wahl.text.size())
                              .arg(Fokus()->objectName()));
            QApplication::clipboard()->setText(wahl.text);
            QTest::keyClick(Fokus(), Qt::Key_V, Qt::ControlModifier);
            break;
        case Art::Richtig:
            PlaneRichtigeAntwort();
            plan_.front()();
            plan_.pop_front();
            break;
        }
    }

    // The Enter rule: the focused button, else the one enabled marked button, else nothing.
    void PruefeGeklickt(const QPushButton* ziel, const QString& was) {
        const QStringList erwartet =
            ziel != nullptr ? QStringList{ziel->objectName()} : QStringList{};
        const QStringList& geklickt = geklickt_[tiefe_];
        Verlange(geklickt == erwartet, QStringLiteral("%1 activated %2, expected %3")
                                           .arg(was, geklickt.join(' '), erwartet.join(' ')));
    }

    // Into the field, all selected, the value from KorrP typed over it, and Enter; each step an
    // event of its own, so that the state is checked in between.
    void PlaneRichtigeAntwort() {
        const QString wert = QString(Wurf(3) == 0 ? Wurf(3) : 0, u' ') +
                             (Wurf(8) == 0 && modell_.wert >= 0 ? QStringLiteral("+") : QString()) +
                             QString::number(modell_.wert);
        plan_.emplace_back([this] {
            Protokolliere(QStringLiteral("click into the answer field"));
            KlickeKnopf("ErgebnisE");
        });
        plan_.emplace_back([this] {
            Protokolliere(QStringLiteral("select all in the answer field"));
            QTest::keyClick(Feld(), Qt::Key_A, Qt::ControlModifier);
        });
        plan_.emplace_back([this, wert] {
            Protokolliere(QStringLiteral("typed the value \"%1\"").arg(wert));
            Tippe(Feld(), wert);
        });
        plan_.emplace_back([this] {
            const QPushButton* ziel = EnterZiel();
            Protokolliere(QStringLiteral("Enter in the answer field"));
            QTest::keyClick(Feld(), Qt::Key_Return);
            PruefeGeklickt(ziel, QStringLiteral("Enter"));
        });
    }

    const std::uint32_t saat_;
    const long ziel_;
    AffenZufall zufall_;
    std::mt19937 wuerfel_;
    std::unique_ptr<minurix::Spielleitung> spiel_; // outlives the window that shows it
    std::unique_ptr<TminurF> fenster_;
    Modell modell_;
    Zahlen zahlen_;
    std::deque<std::function<void()>> plan_;
    QStringList geklickt_[2]; // the buttons the current event clicked, by tiefe_
    // Where the pupil's last click or key that moves the focus put it, while it is there.
    QPointer<QWidget> gewaehlt_;
    bool endeFrei_ = false; // the current event may take the focus to Ende
    QStringList letzte_;
    QString fehler_;
    int tiefe_ = 0;         // 1 while an event runs between the passes of a generation
    int verschachtelt_ = 0; // events queued during the current generation
    long gewonnenBei_ = 0;
    long haltenNachSieg_ = 40;
    int zeit_ = 0; // of the mouse events, in milliseconds
};

std::uint32_t Saat() {
    bool gesetzt = false;
    const uint saat = qEnvironmentVariable("MONKEY_SEED").toUInt(&gesetzt);
    if (gesetzt) {
        return saat;
    }
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

class AffeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void affenlauf();

private:
    std::unique_ptr<QTemporaryDir> ordner_;
};

void AffeTest::initTestCase() {
    // An explanation to show and hide.
    QVERIFY(minurix::testhilfe::WechsleInLeerenOrdner(ordner_));
    QFile datei(QStringLiteral("minurix.txt"));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write(QByteArray("Erkl\xc3\xa4rung\n\nZeile ").repeated(40));
    datei.close();
    QApplication::setQuitOnLastWindowClosed(false);
}

void AffeTest::affenlauf() {
    bool gesetzt = false;
    const long ereignisse = qEnvironmentVariable("MONKEY_EVENTS").toLong(&gesetzt);
    const std::uint32_t saat = Saat();
    std::printf("monkey: seed %u (replay with MONKEY_SEED=%u)\n", saat, saat);
    std::fflush(stdout);

    Affe affe(saat, gesetzt ? ereignisse : 20000);
    const QString fehler = affe.Lauf();
    const Zahlen& z = affe.zahlen();
    std::printf("monkey: %ld events run, %ld of them during a generation; %ld windows, %ld "
                "exercises, %ld checks, %ld games won, %ld closed (%ld during a generation)\n",
                z.ereignisse, z.waehrendErzeugung, z.fenster, z.aufgaben, z.pruefungen, z.siege,
                z.geschlossen, z.geschlossenWaehrendErzeugung);
    std::printf("monkey: the focus rule checked in %ld states, where Enter had to reach the state "
                "table's button, and at %ld focus changes\n",
                z.enterProben, z.fokuswechsel);
    std::printf("monkey: %ld exercises practised a kind of mistake, %ld were lost ones again\n",
                z.uebungen, z.wiederholungen);
    std::fflush(stdout);
    if (!fehler.isEmpty()) {
        QFAIL(qPrintable(fehler));
    }
    // A run of the full length wins games, so that the events after a win are covered.
    if (z.ereignisse >= 20000) {
        QVERIFY(z.siege > 0);
    }
}

QTEST_MAIN(AffeTest)
#include "affe_test.moc"

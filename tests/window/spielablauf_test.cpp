// SPDX-License-Identifier: GPL-3.0-or-later
// The play flow through the real window: the control states of every state of play, the Enter
// rule, the texts and colours the checks write, and events that arrive during a generation.

#include "fenster_hilfe.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>

using minurix::testhilfe::BringeIn;
using minurix::testhilfe::fuenf;
using minurix::testhilfe::minusSechs;
using minurix::testhilfe::Spiel;
using minurix::testhilfe::WertVon;
using minurix::testhilfe::Zustand;

namespace {

// Exact texts the comment label must show; the leading line breaks belong to them, so the
// comparisons fail if a break is added or dropped. falschText follows the first and second wrong
// answers, verlorenText the third.
const QString richtigText = QStringLiteral("\n\nRichtig!");
const QString falschText = QStringLiteral("\nFalsch!\n\nVersuch\u00B4s\nnochmal!");
const QString verlorenText = QStringLiteral("\nFalsch!");

// Compared with the comment label's Window palette colour, not with drawn pixels: green after a
// right answer, red after a wrong one.
const QColor gruen(0, 128, 0);
const QColor rot(255, 0, 0);

// The buttons that Angeschaltet, MarkiertUndAngeschaltet and the signal spies walk through. Their
// order fixes the order of the returned lists, so every expected list must keep it, as
// startKnoepfe does with AufgabeB, EndeB, DokuB.
const char* const knopfNamen[] = {"AufgabeB", "EndeB", "CheckB", "DokuB"};

// Names of the enabled buttons in knopfNamen order; QStringList comparison is order-sensitive.
QStringList Angeschaltet(const Spiel& spiel) {
    QStringList namen;
    for (const char* name : knopfNamen) {
        if (spiel.Knopf(name)->isEnabled()) {
            namen.append(QString::fromLatin1(name));
        }
    }
    return namen;
}

// Buttons that carry the default mark and are also enabled. A disabled button may keep the mark,
// so several can be marked while this list still has the single entry the table expects.
QStringList MarkiertUndAngeschaltet(const Spiel& spiel) {
    QStringList namen;
    for (const char* name : knopfNamen) {
        if (spiel.Knopf(name)->isEnabled() && spiel.Knopf(name)->isDefault()) {
            namen.append(QString::fromLatin1(name));
        }
    }
    return namen;
}

// Reads the colour the palette assigns to the background role, which is what the game sets to
// colour the comment.
QColor Hintergrund(const QWidget* widget) {
    return widget->palette().color(QPalette::Window);
}

} // namespace

// Each slot builds its own Spiel, so no state of play carries over from one test or data row to
// the next.
class SpielablaufTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // QtTest runs each _data slot first and then its test once per row it adds.
    void zustandstabelle_data();
    void zustandstabelle();
    void enterTrifftDenRichtigenKnopf_data();
    void enterTrifftDenRichtigenKnopf();
    void neueAufgabeZeigtZahlenZeichenUndTerm();
    void richtigeAntwort_data();
    void richtigeAntwort();
    void dreiFalscheAntwortenDeckenDenWertAuf();
    void siegtafel();
    void kommentarfarbeBleibtInDieNaechsteAufgabe_data();
    void kommentarfarbeBleibtInDieNaechsteAufgabe();
    void erklaerungEinUndAus();
    void pruefenWaehrendDerErzeugungZaehltNicht_data();
    void pruefenWaehrendDerErzeugungZaehltNicht();
    void schliessenWaehrendDerErzeugung();
    void spielstartNurBeimErstenZeigen();

private:
    // Owns the empty temporary working directory for the whole run; it lives as long as the test
    // object, so the directory stays in place while the tests run.
    std::unique_ptr<QTemporaryDir> ordner_;
};

void SpielablaufTest::initTestCase() {
    // No explanation file: the tests run in an empty working directory.
    QVERIFY(minurix::testhilfe::WechsleInLeerenOrdner(ordner_));
    // Some tests close their window; the test program must go on.
    QApplication::setQuitOnLastWindowClosed(false);
}

// One row per state of play, giving the enabled buttons, the Enter button, the answer field, the
// focus, the two panels and the attempt label expected once BringeIn has reached that state.
void SpielablaufTest::zustandstabelle_data() {
    QTest::addColumn<Zustand>("zustand");
    QTest::addColumn<QStringList>("angeschaltet");
    // In every state exactly one of the buttons carrying the default mark is enabled.
    QTest::addColumn<QString>("enterKnopf");
    QTest::addColumn<bool>("feldNurLesen");
    QTest::addColumn<QString>("feldText"); // null: not checked
    QTest::addColumn<QString>("fokus");
    QTest::addColumn<bool>("korrSichtbar");
    QTest::addColumn<bool>("superSichtbar");
    QTest::addColumn<QString>("versuch");

    // Start, solved and lost share the same buttons; only a won game also disables AufgabeB.
    const QStringList startKnoepfe{"AufgabeB", "EndeB", "DokuB"};
    const QStringList pruefKnoepfe{"EndeB", "CheckB", "DokuB"};
    // Before any exercise the field shows "?" and the attempt label shows the placeholder "x.
    // Versuch".
    QTest::newRow("Start") << Zustand::Start << startKnoepfe << "AufgabeB" << false << "?"
                           << "AufgabeB" << false << false << "x. Versuch";
    QTest::newRow("Aufgabe offen") << Zustand::Offen << pruefKnoepfe << "CheckB" << false << "?"
                                   << "ErgebnisE" << false << false << "1. Versuch";
    // QString() rather than "" leaves the field text unchecked in this row.
    QTest::newRow("nach einem Fehler")
        << Zustand::OffenNachEinem << pruefKnoepfe << "CheckB" << false << QString() << "ErgebnisE"
        << false << false << "2. Versuch";
    QTest::newRow("nach zwei Fehlern")
        << Zustand::OffenNachZweien << pruefKnoepfe << "CheckB" << false << QString() << "ErgebnisE"
        << false << false << "3. Versuch";
    // After a right answer the field becomes read-only and keeps the answer, 3, the value of the
    // exercise BringeIn solved.
    QTest::newRow("geloest") << Zustand::Geloest << startKnoepfe << "AufgabeB" << true << "3"
                             << "ErgebnisE" << false << false << "1. Versuch";
    // Only a lost exercise shows KorrP, and only a won game shows superP.
    QTest::newRow("verloren") << Zustand::Verloren << startKnoepfe << "AufgabeB" << false
                              << QString() << "ErgebnisE" << true << false << "3. Versuch";
    // A won game leaves just Ende and Erklärung enabled, so Ende carries Enter; the field keeps
    // the winning answer.
    QTest::newRow("gewonnen") << Zustand::Gewonnen << QStringList{"EndeB", "DokuB"} << "EndeB"
                              << true << "38416"
                              << "ErgebnisE" << false << true << "1. Versuch";
    QTest::newRow("gewonnen per Maus")
        << Zustand::GewonnenPerMaus << QStringList{"EndeB", "DokuB"} << "EndeB" << true << "38416"
        << "ErgebnisE" << false << true << "1. Versuch";
}

void SpielablaufTest::zustandstabelle() {
    QFETCH(Zustand, zustand);
    QFETCH(QStringList, angeschaltet);
    QFETCH(QString, enterKnopf);
    QFETCH(bool, feldNurLesen);
    QFETCH(QString, feldText);
    QFETCH(QString, fokus);
    QFETCH(bool, korrSichtbar);
    QFETCH(bool, superSichtbar);
    QFETCH(QString, versuch);

    Spiel spiel;
    BringeIn(spiel, zustand);

    QCOMPARE(Angeschaltet(spiel), angeschaltet);
    // Exactly one enabled button may carry the default mark, and it must be the one named in the
    // row.
    QCOMPARE(MarkiertUndAngeschaltet(spiel), QStringList{enterKnopf});
    QCOMPARE(spiel.Feld()->isReadOnly(), feldNurLesen);
    if (!feldText.isNull()) {
        QCOMPARE(spiel.Feld()->text(), feldText);
    }
    // Checked first, so the next line does not dereference a null pointer when nothing has the
    // focus.
    QVERIFY(spiel.fenster.focusWidget() != nullptr);
    QCOMPARE(spiel.fenster.focusWidget()->objectName(), fokus);
    QCOMPARE(spiel.Kontrolle("KorrP")->isVisible(), korrSichtbar);
    QCOMPARE(spiel.Kontrolle("superP")->isVisible(), superSichtbar);
    QCOMPARE(spiel.Kontrolle<QLabel>("versuchL")->text(), versuch);
    // Every exercise queued for reaching the state must have been used up; a leftover means the
    // state was reached on a different path.
    QCOMPARE(spiel.zufall.Uebrig(), std::size_t{0});
}

void SpielablaufTest::enterTrifftDenRichtigenKnopf_data() {
    QTest::addColumn<Zustand>("zustand");
    QTest::addColumn<QString>("fokus"); // empty: where the window left it
    // Clicked in turn after that, as the pupil would; "DokuM" is a click on the memo's text.
    QTest::addColumn<QStringList>("klicks");
    QTest::addColumn<int>("taste");
    QTest::addColumn<QString>("erwartet"); // empty: no button
    // Key_Return is the main Enter key; Key_Enter, used in one row, is the keypad's.
    const int eingabe = Qt::Key_Return;
    const QStringList keine;
    // The explanation shown with its button and hidden by a click on its text, which had
    // taken the focus; at the start it is shown already.
    const QStringList erklaerungWeg{"DokuB", "DokuM"};

    QTest::newRow("Start, Feld") << Zustand::Start << "ErgebnisE" << keine << eingabe << "AufgabeB";
    QTest::newRow("Start, Ende fokussiert")
        << Zustand::Start << "EndeB" << keine << eingabe << "EndeB";
    // Empty expectation: Enter goes into the focused explanation text and clicks no button.
    QTest::newRow("Start, Erklaerung behaelt Enter")
        << Zustand::Start << "DokuM" << keine << eingabe << "";
    QTest::newRow("offen") << Zustand::Offen << "" << keine << eingabe << "CheckB";
    QTest::newRow("offen, Ziffernblock")
        << Zustand::Offen << "" << keine << int(Qt::Key_Enter) << "CheckB";
    QTest::newRow("offen, Erklaerung fokussiert")
        << Zustand::Offen << "DokuB" << keine << eingabe << "DokuB";
    QTest::newRow("nach zwei Fehlern")
        << Zustand::OffenNachZweien << "" << keine << eingabe << "CheckB";
    QTest::newRow("geloest") << Zustand::Geloest << "" << keine << eingabe << "AufgabeB";
    QTest::newRow("verloren") << Zustand::Verloren << "" << keine << eingabe << "AufgabeB";
    QTest::newRow("gewonnen") << Zustand::Gewonnen << "" << keine << eingabe << "EndeB";
    QTest::newRow("gewonnen per Maus")
        << Zustand::GewonnenPerMaus << "" << keine << eingabe << "EndeB";

    // Hiding or disabling the control that has the focus leaves Enter with the state's button.
    QTest::newRow("Start, Erklaerung weggeklickt")
        << Zustand::Start << "" << QStringList{"DokuM"} << eingabe << "AufgabeB";
    QTest::newRow("offen, Erklaerung gezeigt und weggeklickt")
        << Zustand::Offen << "" << erklaerungWeg << eingabe << "CheckB";
    QTest::newRow("nach einem Fehler, Erklaerung gezeigt und weggeklickt")
        << Zustand::OffenNachEinem << "" << erklaerungWeg << eingabe << "CheckB";
    QTest::newRow("geloest, Erklaerung gezeigt und weggeklickt")
        << Zustand::Geloest << "" << erklaerungWeg << eingabe << "AufgabeB";
    QTest::newRow("verloren, Erklaerung gezeigt und weggeklickt")
        << Zustand::Verloren << "" << erklaerungWeg << eingabe << "AufgabeB";
    QTest::newRow("gewonnen, Erklaerung gezeigt und weggeklickt")
        << Zustand::Gewonnen << "" << erklaerungWeg << eingabe << "EndeB";
    // "?" counts as 0, a wrong answer: "Prüfen" is disabled while it judges.
    QTest::newRow("offen, per Maus falsch geprueft")
        << Zustand::Offen << "" << QStringList{"CheckB"} << eingabe << "CheckB";
    // The click starts the level-1 exercise queued in the test, so the new open exercise hands
    // Enter to Prüfen.
    QTest::newRow("geloest, neue Aufgabe per Maus")
        << Zustand::Geloest << "" << QStringList{"AufgabeB"} << eingabe << "CheckB";
}

// Only the pupil puts the focus on "Ende": no hand-over of the window's passes through it on the
// way, where a screen reader would announce it.
void SpielablaufTest::enterTrifftDenRichtigenKnopf() {
    QFETCH(Zustand, zustand);
    QFETCH(QString, fokus);
    QFETCH(QStringList, klicks);
    QFETCH(int, taste);
    QFETCH(QString, erwartet);

    Spiel spiel;
    BringeIn(spiel, zustand);
    // An empty name keeps the focus where BringeIn left it; Kontrolle takes a Latin-1 object name.
    if (!fokus.isEmpty()) {
        spiel.Kontrolle(fokus.toLatin1().constData())->setFocus();
    }
    // A new exercise at level 1 after any state that can start one.
    spiel.Skripte(minusSechs[1], 1);

    // The pupil's clicks land in the active window, which hands the focus on as it changes.
    QVERIFY(QTest::qWaitForWindowActive(&spiel.fenster));
    // Collects the object name of every widget that gains the focus during the clicks; a loss of
    // focus is recorded as an empty string.
    QStringList fokusWege;
    // The connection is kept so it can be cut before the key press; left connected, later rows
    // would still write into this row's finished local list.
    const QMetaObject::Connection wache = connect(
        qApp, &QApplication::focusChanged, this, [&fokusWege](QWidget* /*vorher*/, QWidget* jetzt) {
            fokusWege.append(jetzt != nullptr ? jetzt->objectName() : QString());
        });
    for (const QString& name : klicks) {
        QWidget* ziel = spiel.Kontrolle(name.toLatin1().constData());
        // Clicks on a plain text edit land on its viewport, which takes mouse input for the text
        // area; a hidden memo would make the click meaningless.
        if (auto* memo = qobject_cast<QPlainTextEdit*>(ziel)) {
            QVERIFY(memo->isVisible());
            ziel = memo->viewport();
        }
        QTest::mouseClick(ziel, Qt::LeftButton);
    }
    disconnect(wache);
    QVERIFY2(!fokusWege.contains(QStringLiteral("EndeB")), qPrintable(fokusWege.join(' ')));

    // Spies are made after the clicks, so only clicks caused by the key are counted. QSignalSpy
    // cannot be copied, hence the unique_ptr.
    std::map<QString, std::unique_ptr<QSignalSpy>> spione;
    for (const char* name : knopfNamen) {
        spione[QString::fromLatin1(name)] =
            std::make_unique<QSignalSpy>(spiel.Knopf(name), &QPushButton::clicked);
    }
    QWidget* ziel = spiel.fenster.focusWidget();
    QVERIFY(ziel != nullptr);
    // The key goes to the focused widget, as a real keyboard's would, so the window's own focus
    // and default handling decides which button fires.
    QTest::keyClick(ziel, static_cast<Qt::Key>(taste));

    // The expected button must fire exactly once and all others never; an empty expectation
    // matches no name, so all must stay at zero.
    for (const auto& [name, spion] : spione) {
        QCOMPARE(spion->count(), name == erwartet ? 1 : 0);
    }
    if (erwartet.isEmpty()) {
        // With no explanation file the memo starts empty, so a single line break proves that Enter
        // reached the memo.
        QCOMPARE(spiel.Kontrolle<QPlainTextEdit>("DokuM")->toPlainText(), QStringLiteral("\n"));
    }
}

// The fuenf exercise, 5 – (-2) – 7 + 3, has the value 5 + 2 – 7 + 3 = 3; KorrP already holds it
// while hidden, and the comment is empty.
void SpielablaufTest::neueAufgabeZeigtZahlenZeichenUndTerm() {
    Spiel spiel;
    spiel.NeueAufgabe(fuenf, 1);

    // A negative number is shown with a blank on each side, which gives the term its double spaces
    // around (-2).
    const std::pair<const char*, QString> erwartet[] = {
        {"aL", "5"},        {"bL", " (-2) "},
        {"cL", "7"},        {"dL", "3"},
        {"rz1L", "\u2013"}, {"rz2L", "\u2013"},
        {"rz3L", "+"},      {"TermL", "5 \u2013  (-2)  \u2013 7 + 3"},
        {"KorrP", "3"},     {"commentL", ""},
    };
    for (const auto& [name, text] : erwartet) {
        QCOMPARE(spiel.Kontrolle<QLabel>(name)->text(), text);
    }
    QVERIFY(!spiel.Kontrolle("KorrP")->isVisible());
    QVERIFY(!spiel.Kontrolle("DokuM")->isVisible());
    // The field's text is selected, so the pupil's first key replaces it.
    QVERIFY(spiel.Feld()->hasSelectedText());
}

// At level 1 each exercise solved at the first attempt adds 4 points, so one gives 4 and three
// give 12 and level 2.
void SpielablaufTest::richtigeAntwort_data() {
    QTest::addColumn<int>("aufgaben");
    QTest::addColumn<QString>("punkte");
    QTest::addColumn<QString>("stufe");
    QTest::newRow("eine") << 1 << "4"
                          << "1";
    QTest::newRow("drei erreichen Stufe 2") << 3 << "12"
                                            << "2";
}

// Needs at least as many entries in minusSechs as the largest row asks for, three here.
void SpielablaufTest::richtigeAntwort() {
    QFETCH(int, aufgaben);
    QFETCH(QString, punkte);
    QFETCH(QString, stufe);

    Spiel spiel;
    for (int i = 0; i < aufgaben; ++i) {
        spiel.NeueAufgabe(minusSechs[i], 1);
        spiel.AntworteRichtig(minusSechs[i]);
    }
    const auto* kommentar = spiel.Kontrolle<QLabel>("commentL");
    QCOMPARE(kommentar->text(), richtigText);
    QCOMPARE(Hintergrund(kommentar), gruen);
    QCOMPARE(spiel.Kontrolle<QLabel>("PunkteL")->text(), punkte);
    QCOMPARE(spiel.Kontrolle<QLabel>("LevelL")->text(), stufe);
}

// One exercise is solved first, so that the wrong answers have 4 points to reduce; the first one
// leaves 4 × 4/5 = 3.2, shown as 3.
void SpielablaufTest::dreiFalscheAntwortenDeckenDenWertAuf() {
    Spiel spiel;
    spiel.NeueAufgabe(minusSechs[0], 1);
    spiel.AntworteRichtig(minusSechs[0]);
    spiel.NeueAufgabe(fuenf, 1);

    // Each wrong answer keeps 4/5, 3/5, 2/5 of the points; letters count as 0.
    const struct {
        QString antwort;
        QString punkte;
        QString versuch;
        QString kommentar;
    } schritte[] = {
        {"4", "3", "2. Versuch", falschText},
        {"abc", "2", "3. Versuch", falschText},
        {"-3", "1", "3. Versuch", verlorenText},
    };
    // The third wrong answer loses the exercise: the attempt label stays at "3. Versuch" while the
    // comment changes to the shorter verdict.
    const auto* kommentar = spiel.Kontrolle<QLabel>("commentL");
    for (const auto& schritt : schritte) {
        spiel.Antworte(schritt.antwort);
        QCOMPARE(kommentar->text(), schritt.kommentar);
        QCOMPARE(Hintergrund(kommentar), rot);
        QCOMPARE(spiel.Kontrolle<QLabel>("PunkteL")->text(), schritt.punkte);
        QCOMPARE(spiel.Kontrolle<QLabel>("versuchL")->text(), schritt.versuch);
    }

    // The red panel with the value lies over the answer field.
    const auto* korr = spiel.Kontrolle<QLabel>("KorrP");
    QVERIFY(korr->isVisible());
    QCOMPARE(korr->text(), QStringLiteral("3"));
    // The field's rectangle is mapped into window coordinates before it is compared with the
    // panel; childAt at its centre then confirms the panel lies on top.
    const QRect feld(spiel.Feld()->mapTo(&spiel.fenster, QPoint(0, 0)), spiel.Feld()->size());
    QVERIFY(korr->geometry().contains(feld));
    QVERIFY(spiel.fenster.childAt(feld.center()) == korr);

    // The next exercise is queued before Enter, which after a loss goes to Neue Aufgabe; KorrP
    // then already holds the new value but is hidden.
    spiel.Skripte(minusSechs[1], 1);
    QTest::keyClick(spiel.fenster.focusWidget(), Qt::Key_Return);
    QVERIFY(!korr->isVisible());
    QCOMPARE(spiel.Kontrolle<QLabel>("versuchL")->text(), QStringLiteral("1. Versuch"));
    QCOMPARE(spiel.Kontrolle<QLabel>("KorrP")->text(), QStringLiteral("5"));
    QVERIFY(spiel.Knopf("CheckB")->isEnabled());
}

// The won state adds its board to the table rows and also checks that Ende closes the window.
void SpielablaufTest::siegtafel() {
    Spiel spiel;
    BringeIn(spiel, Zustand::Gewonnen);

    const QString sieg = QStringLiteral("\nSuper!!!\n\nDu hast mich geschafft!\n\n"
                                        "Ich kann nicht mehr!\n\nIch geb\u00B4s auf...");
    const auto* super = spiel.Kontrolle<QLabel>("SuperL");
    QCOMPARE(super->text(), sieg);
    // QString counts UTF-16 units, so the acute accent must come out as the single character
    // U+00B4 for the count to hold.
    QCOMPARE(super->text().size(), 74);
    QVERIFY(spiel.Kontrolle("superP")->isVisible());
    // Points and level keep what they showed before the winning answer.
    QCOMPARE(spiel.Kontrolle<QLabel>("PunkteL")->text(), QStringLiteral("12"));
    QCOMPARE(spiel.Kontrolle<QLabel>("LevelL")->text(), QStringLiteral("2"));

    // The window only hides; setQuitOnLastWindowClosed(false) keeps the test program running.
    QTest::mouseClick(spiel.Knopf("EndeB"), Qt::LeftButton);
    QVERIFY(!spiel.fenster.isVisible());
}

void SpielablaufTest::kommentarfarbeBleibtInDieNaechsteAufgabe_data() {
    QTest::addColumn<Zustand>("zustand");
    QTest::addColumn<QColor>("farbe");
    QTest::newRow("nach richtig") << Zustand::Geloest << gruen;
    QTest::newRow("nach verloren") << Zustand::Verloren << rot;
}

// Starting a new exercise empties the comment but leaves its colour from the previous verdict.
void SpielablaufTest::kommentarfarbeBleibtInDieNaechsteAufgabe() {
    QFETCH(Zustand, zustand);
    QFETCH(QColor, farbe);

    Spiel spiel;
    BringeIn(spiel, zustand);
    spiel.NeueAufgabe(minusSechs[0], 1);

    const auto* kommentar = spiel.Kontrolle<QLabel>("commentL");
    QCOMPARE(kommentar->text(), QString());
    QCOMPARE(Hintergrund(kommentar), farbe);
}

// The explanation is shown at the start, toggled by its button, hidden by a click on its text, and
// hidden again by a new exercise.
void SpielablaufTest::erklaerungEinUndAus() {
    Spiel spiel;
    auto* memo = spiel.Kontrolle<QPlainTextEdit>("DokuM");
    QVERIFY(memo->isVisible());

    QTest::mouseClick(spiel.Knopf("DokuB"), Qt::LeftButton);
    QVERIFY(!memo->isVisible());
    QTest::mouseClick(spiel.Knopf("DokuB"), Qt::LeftButton);
    QVERIFY(memo->isVisible());
    QTest::mouseClick(memo->viewport(), Qt::LeftButton);
    QVERIFY(!memo->isVisible());
    QTest::mouseClick(spiel.Knopf("DokuB"), Qt::LeftButton);
    QVERIFY(memo->isVisible());
    spiel.NeueAufgabe(fuenf, 1);
    QVERIFY(!memo->isVisible());
}

void SpielablaufTest::pruefenWaehrendDerErzeugungZaehltNicht_data() {
    QTest::addColumn<bool>("perEnter");
    QTest::newRow("Klick auf Pruefen") << false;
    QTest::newRow("Enter im Feld") << true;
}

// While a generation runs, KorrP still holds the previous exercise's value: a check then must
// neither judge against it nor use up an attempt.
void SpielablaufTest::pruefenWaehrendDerErzeugungZaehltNicht() {
    QFETCH(bool, perEnter);

    Spiel spiel;
    spiel.NeueAufgabe(minusSechs[0], 1);
    spiel.AntworteRichtig(minusSechs[0]);
    const QString vorherigerWert = QString::number(WertVon(minusSechs[0]));

    // The first pass repeats the previous value and is rejected, so events run before the
    // second pass builds the new exercise.
    spiel.Skripte(minusSechs[0], 1);
    spiel.Skripte(minusSechs[1], 1);
    QString korrWaehrenddessen;
    // A zero-time timer fires as soon as the generation lets events run. It puts the previous
    // value into the field, which would count as right against the stale KorrP.
    QTimer::singleShot(0, &spiel.fenster, [&] {
        korrWaehrenddessen = spiel.Kontrolle<QLabel>("KorrP")->text();
        spiel.Feld()->setText(vorherigerWert);
        if (perEnter) {
            QTest::keyClick(spiel.Feld(), Qt::Key_Return);
        } else {
            QTest::mouseClick(spiel.Knopf("CheckB"), Qt::LeftButton);
        }
    });
    // The click starts the generation; the checks below assume it has finished once the click
    // returns.
    QTest::mouseClick(spiel.Knopf("AufgabeB"), Qt::LeftButton);

    // Equal values prove the check ran while KorrP was still stale, and the unchanged 4 points and
    // first attempt prove it was ignored.
    QCOMPARE(korrWaehrenddessen, vorherigerWert);
    QCOMPARE(spiel.zufall.Uebrig(), std::size_t{0});
    QCOMPARE(spiel.Kontrolle<QLabel>("PunkteL")->text(), QStringLiteral("4"));
    QCOMPARE(spiel.Kontrolle<QLabel>("versuchL")->text(), QStringLiteral("1. Versuch"));
    QCOMPARE(spiel.Kontrolle<QLabel>("commentL")->text(), QString());
    QCOMPARE(spiel.Kontrolle<QLabel>("KorrP")->text(), QString::number(WertVon(minusSechs[1])));
    QVERIFY(!spiel.Feld()->isReadOnly());
    QVERIFY(spiel.Knopf("CheckB")->isEnabled());

    // The attempt is still the first: three wrong answers are needed to lose.
    spiel.AntworteFalsch(minusSechs[1]);
    spiel.AntworteFalsch(minusSechs[1]);
    QVERIFY(!spiel.Kontrolle("KorrP")->isVisible());
}

void SpielablaufTest::schliessenWaehrendDerErzeugung() {
    Spiel spiel;
    spiel.NeueAufgabe(minusSechs[0], 1);
    spiel.AntworteRichtig(minusSechs[0]);

    spiel.Skripte(minusSechs[0], 1);
    spiel.Skripte(minusSechs[1], 1);
    // Ende is clicked in the middle of the generation, from the event loop the generation lets
    // run.
    QTimer::singleShot(0, &spiel.fenster,
                       [&] { QTest::mouseClick(spiel.Knopf("EndeB"), Qt::LeftButton); });
    QTest::mouseClick(spiel.Knopf("AufgabeB"), Qt::LeftButton);

    // The window closed and the generation still ran to its end.
    QVERIFY(!spiel.fenster.isVisible());
    QCOMPARE(spiel.zufall.Uebrig(), std::size_t{0});
    QCOMPARE(spiel.Kontrolle<QLabel>("KorrP")->text(), QString::number(WertVon(minusSechs[1])));
}

// Hiding and showing again must not seed the random source a second time or restart the game: the
// points stay, and the explanation stays hidden.
void SpielablaufTest::spielstartNurBeimErstenZeigen() {
    Spiel spiel;
    spiel.NeueAufgabe(minusSechs[0], 1);
    spiel.AntworteRichtig(minusSechs[0]);

    spiel.fenster.hide();
    spiel.fenster.show();
    QCOMPARE(spiel.zufall.saaten, 1);
    QCOMPARE(spiel.Kontrolle<QLabel>("PunkteL")->text(), QStringLiteral("4"));
    QVERIFY(!spiel.Kontrolle("DokuM")->isVisible());
}

// QTEST_MAIN supplies main with a QApplication; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(SpielablaufTest)
#include "spielablauf_test.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns of the window through Qt's accessibility interfaces, which the
// AT-SPI bridge hands on: role, name, description and state of every control in every state of
// play; and that the whole game can be played with the keyboard alone.

#include "fenster_hilfe.h"
#include "spiel/ansagen.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLatin1String>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

using minurix::Gesprochen;
using minurix::testhilfe::BringeIn;
using minurix::testhilfe::minusSechs;
using minurix::testhilfe::riesig;
using minurix::testhilfe::Spiel;
using minurix::testhilfe::WertVon;
using minurix::testhilfe::Zustand;

namespace {

constexpr QAccessible::Role knopf = QAccessible::Button;
constexpr QAccessible::Role feld = QAccessible::EditableText;
constexpr QAccessible::Role text = QAccessible::StaticText;
constexpr QAccessible::Role tafel = QAccessible::Border;
constexpr QAccessible::Role flaeche = QAccessible::Client;

struct Erwartung {
    Zustand zustand;
    const char* kontrolle;
    QAccessible::Role rolle;
    const char* name;         // UTF-8
    const char* beschreibung; // UTF-8
    bool sichtbar;            // not exposed as invisible
    bool bedienbar;           // not exposed as disabled
    bool beschreibbar;        // editable and not read-only
};

// Every control at the start; then, per state of play, the controls that change in it.
const Erwartung erwartungen[] = {
    {Zustand::Start, "TitelL", text, "Minurix", "", true, true, false},
    {Zustand::Start, "UTitelL", text, "Wer kann mit negativen Zahlen rechnen???", "", true, true,
     false},
    {Zustand::Start, "freewareL", text, "freeware", "", true, true, false},
    {Zustand::Start, "BelvornL", text, "Belvorn", "", true, true, false},
    {Zustand::Start, "versionL", text, "v. 1.4 - xi / mmii", "", true, true, false},
    {Zustand::Start, "wwwL", text, "", "", true, true, false},
    {Zustand::Start, "ZahlenP", tafel, "", "", true, true, false},
    {Zustand::Start, "aL", text, "a", "", true, true, false},
    {Zustand::Start, "bL", text, "b", "", true, true, false},
    {Zustand::Start, "cL", text, "c", "", true, true, false},
    {Zustand::Start, "dL", text, "d", "", true, true, false},
    {Zustand::Start, "ZTitelL", text, "Zahlen", "", true, true, false},
    {Zustand::Start, "SchaltP", tafel, "", "", true, true, false},
    {Zustand::Start, "versuchL", text, "x. Versuch", "", true, true, false},
    {Zustand::Start, "AufgabeB", knopf, "Neue Aufgabe", "", true, true, false},
    {Zustand::Start, "EndeB", knopf, "Ende", "", true, true, false},
    {Zustand::Start, "CheckB", knopf, "Pr\u00fcfen", "", true, false, false},
    {Zustand::Start, "DokuB", knopf, "Erkl\u00e4rung", "", true, true, false},
    {Zustand::Start, "opP", tafel, "", "", true, true, false},
    {Zustand::Start, "rz1L", text, "", "", true, true, false},
    {Zustand::Start, "rz2L", text, "", "", true, true, false},
    {Zustand::Start, "rz3L", text, "", "", true, true, false},
    {Zustand::Start, "RZ0", text, "Rechenoperationen", "", true, true, false},
    {Zustand::Start, "BaumP", tafel, "", "", true, true, false},
    {Zustand::Start, "BaumL", text, "Termbaum", "", true, true, false},
    {Zustand::Start, "BaumPB", flaeche, "Termbaum", "", true, true, false},
    {Zustand::Start, "termP", tafel, "", "", true, true, false},
    {Zustand::Start, "TermL", text, "Term", "", true, true, false},
    {Zustand::Start, "gleichL", text, "=", "", true, true, false},
    {Zustand::Start, "ErgebnisE", feld, "Ergebnis", "", true, true, true},
    {Zustand::Start, "KorrP", text, "!", "das richtige Ergebnis", false, true, false},
    {Zustand::Start, "punkteP", tafel, "", "", true, true, false},
    {Zustand::Start, "LevelTL", text, "Stufe:", "", true, true, false},
    {Zustand::Start, "LevelL", text, "1", "", true, true, false},
    {Zustand::Start, "PunkteTL", text, "Punkte:", "", true, true, false},
    {Zustand::Start, "PunkteL", text, "0", "", true, true, false},
    {Zustand::Start, "commentL", text, "", "", true, true, false},
    {Zustand::Start, "superP", tafel, "", "", false, true, false},
    {Zustand::Start, "SuperL", text, "SuperL", "", false, true, false},
    {Zustand::Start, "DokuM", feld, "Erkl\u00e4rung zum Spiel", "", true, true, true},

    // 5 - (-2) - 7 + 3; the blanks around a negative number are not read.
    {Zustand::Offen, "AufgabeB", knopf, "Neue Aufgabe", "", true, false, false},
    {Zustand::Offen, "CheckB", knopf, "Pr\u00fcfen", "", true, true, false},
    {Zustand::Offen, "aL", text, "5", "", true, true, false},
    {Zustand::Offen, "bL", text, "(-2)", "", true, true, false},
    {Zustand::Offen, "rz1L", text, "\u2013", "minus", true, true, false},
    {Zustand::Offen, "rz2L", text, "\u2013", "minus", true, true, false},
    {Zustand::Offen, "rz3L", text, "+", "plus", true, true, false},
    {Zustand::Offen, "TermL", text, "5 \u2013 (-2) \u2013 7 + 3", "5 minus (-2) minus 7 plus 3",
     true, true, false},
    {Zustand::Offen, "versuchL", text, "1. Versuch", "", true, true, false},
    {Zustand::Offen, "KorrP", text, "3", "das richtige Ergebnis", false, true, false},
    {Zustand::Offen, "DokuM", feld, "Erkl\u00e4rung zum Spiel", "", false, true, true},

    // The line breaks of a caption are read as spaces.
    {Zustand::OffenNachEinem, "commentL", text, "Falsch! Versuch\u00b4s nochmal!", "", true, true,
     false},
    {Zustand::OffenNachEinem, "versuchL", text, "2. Versuch", "", true, true, false},
    // The answer field keeps the focus after a check and carries its verdict.
    {Zustand::OffenNachEinem, "ErgebnisE", feld, "Ergebnis",
     "Falsch! Versuch\u00b4s nochmal! 2. Versuch", true, true, true},

    {Zustand::Geloest, "commentL", text, "Richtig!", "", true, true, false},
    {Zustand::Geloest, "PunkteL", text, "3", "", true, true, false},
    {Zustand::Geloest, "AufgabeB", knopf, "Neue Aufgabe", "", true, true, false},
    {Zustand::Geloest, "ErgebnisE", feld, "Ergebnis", "Richtig! 1. Versuch", true, true, false},

    {Zustand::Verloren, "commentL", text, "Falsch!", "", true, true, false},
    {Zustand::Verloren, "KorrP", text, "3", "das richtige Ergebnis", true, true, false},
    {Zustand::Verloren, "CheckB", knopf, "Pr\u00fcfen", "", true, false, false},
    {Zustand::Verloren, "ErgebnisE", feld, "Ergebnis",
     "Falsch! 3. Versuch L\u00f6sungsweg: 5 minus (-2) ist 7, dann 7 minus 7 ist 0, dann 0 plus 3 "
     "ist 3",
     true, true, true},

    // (-14) * (-14) * (-14) * (-14) won the game at level 2.
    {Zustand::Gewonnen, "rz2L", text, "\u2022", "mal", true, true, false},
    {Zustand::Gewonnen, "TermL", text, "(-14) \u2022 (-14) \u2022 (-14) \u2022 (-14)",
     "(-14) mal (-14) mal (-14) mal (-14)", true, true, false},
    {Zustand::Gewonnen, "superP", tafel, "", "", true, true, false},
    {Zustand::Gewonnen, "SuperL", text,
     "Super!!! Du hast mich geschafft! Ich kann nicht mehr! Ich geb\u00b4s auf...", "", true, true,
     false},
    {Zustand::Gewonnen, "LevelL", text, "2", "", true, true, false},
    {Zustand::Gewonnen, "AufgabeB", knopf, "Neue Aufgabe", "", true, false, false},
    {Zustand::Gewonnen, "CheckB", knopf, "Pr\u00fcfen", "", true, false, false},
    {Zustand::Gewonnen, "EndeB", knopf, "Ende", "", true, true, false},
    {Zustand::Gewonnen, "ErgebnisE", feld, "Ergebnis",
     "Super!!! Du hast mich geschafft! Ich kann nicht mehr! Ich geb\u00b4s auf...", true, true,
     false},
};

const char* ZustandName(Zustand zustand) {
    switch (zustand) {
    case Zustand::Start:
        return "Start";
    case Zustand::Offen:
        return "offen";
    case Zustand::OffenNachEinem:
        return "nach einem Fehler";
    case Zustand::Geloest:
        return "geloest";
    case Zustand::Verloren:
        return "verloren";
    case Zustand::Gewonnen:
        return "gewonnen";
    default:
        return "?";
    }
}

// Keys go where the keyboard's would: to the widget that has the focus.
void Taste(Qt::Key taste, Qt::KeyboardModifiers zusatz = Qt::NoModifier) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), taste, zusatz);
}

void Tippe(const QString& zeichen) {
    QTest::keyClicks(static_cast<QWidget*>(nullptr), zeichen);
}

QString Fokus() {
    const QWidget* fokus = QApplication::focusWidget();
    return fokus != nullptr ? fokus->objectName() : QString();
}

// A changed description, as Qt hands it to the screen reader's bridge, with what had the focus
// when it went out.
struct Beschreibungswechsel {
    QObject* objekt;
    QString beschreibung;
    QString fokus;
};

std::vector<Beschreibungswechsel>* gehoert = nullptr;

void Hoere(QAccessibleEvent* ereignis) {
    if (gehoert == nullptr || ereignis->type() != QAccessible::DescriptionChanged) {
        return;
    }
    gehoert->push_back({ereignis->object(),
                        ereignis->accessibleInterface()->text(QAccessible::Description), Fokus()});
}

// Qt hands its accessibility events on only while a screen reader listens: on xcb, once its
// bridge has asked the accessibility bus and found it switched on. The offscreen platform has
// no bridge. The answer comes once, over D-Bus; a minute is far beyond it, also under load.
bool HoertEinVorleser() {
    static const bool hoert = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                              QTest::qWaitFor([] { return QAccessible::isActive(); }, 60000);
    return hoert;
}

// Set where the accessibility bus has been switched on, as a running screen reader leaves it:
// there the rows that need a listener must not be skipped.
bool VorleserErwartet() {
    return qEnvironmentVariableIsSet("MINURIX_VORLESER_HOERT");
}

// Takes Qt's accessibility events in place of the screen reader's bridge while it lives.
class Zuhoerer {
public:
    Zuhoerer() : vorher_(QAccessible::installUpdateHandler(&Hoere)) { gehoert = &wechsel; }
    ~Zuhoerer() {
        QAccessible::installUpdateHandler(vorher_);
        gehoert = nullptr;
    }
    Zuhoerer(const Zuhoerer&) = delete;
    Zuhoerer& operator=(const Zuhoerer&) = delete;

    std::vector<Beschreibungswechsel> wechsel;

private:
    QAccessible::UpdateHandler vorher_;
};

} // namespace

class ZugaenglichkeitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void kontrollen_data();
    void kontrollen();
    void jedeBedienbareKontrolleHatEinenNamen();
    void dasFensterIstEinFenster();
    void urteilImAntwortfeld_data();
    void urteilImAntwortfeld();
    void gesprochen_data();
    void gesprochen();
    void ganzesSpielMitDerTastatur();

private:
    std::unique_ptr<QTemporaryDir> ordner_;
};

void ZugaenglichkeitTest::initTestCase() {
    QVERIFY(minurix::testhilfe::WechsleInLeerenOrdner(ordner_));
    QApplication::setQuitOnLastWindowClosed(false);
}

void ZugaenglichkeitTest::kontrollen_data() {
    QTest::addColumn<Zustand>("zustand");
    QTest::addColumn<QString>("kontrolle");
    QTest::addColumn<QAccessible::Role>("rolle");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("beschreibung");
    QTest::addColumn<bool>("sichtbar");
    QTest::addColumn<bool>("bedienbar");
    QTest::addColumn<bool>("beschreibbar");
    for (const Erwartung& e : erwartungen) {
        QTest::addRow("%s: %s", ZustandName(e.zustand), e.kontrolle)
            << e.zustand << QString::fromLatin1(e.kontrolle) << e.rolle << QString::fromUtf8(e.name)
            << QString::fromUtf8(e.beschreibung) << e.sichtbar << e.bedienbar << e.beschreibbar;
    }
}

void ZugaenglichkeitTest::kontrollen() {
    QFETCH(Zustand, zustand);
    QFETCH(QString, kontrolle);
    QFETCH(QAccessible::Role, rolle);
    QFETCH(QString, name);
    QFETCH(QString, beschreibung);
    QFETCH(bool, sichtbar);
    QFETCH(bool, bedienbar);
    QFETCH(bool, beschreibbar);

    Spiel spiel;
    BringeIn(spiel, zustand);
    QAccessibleInterface* zugang =
        QAccessible::queryAccessibleInterface(spiel.Kontrolle(kontrolle.toLatin1().constData()));
    QVERIFY(zugang != nullptr && zugang->isValid());

    QCOMPARE(zugang->role(), rolle);
    QCOMPARE(zugang->text(QAccessible::Name), name);
    QCOMPARE(zugang->text(QAccessible::Description), beschreibung);
    const QAccessible::State zustandBits = zugang->state();
    QCOMPARE(!zustandBits.invisible, sichtbar);
    QCOMPARE(!zustandBits.disabled, bedienbar);
    QCOMPARE(zustandBits.editable && !zustandBits.readOnly, beschreibbar);
}

// A control that the keyboard reaches and that has no name is a blank to a screen reader.
void ZugaenglichkeitTest::jedeBedienbareKontrolleHatEinenNamen() {
    Spiel spiel;
    for (QWidget* widget : spiel.fenster.findChildren<QWidget*>()) {
        if ((widget->focusPolicy() & Qt::TabFocus) == 0) {
            continue;
        }
        const QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(zugang != nullptr);
        QVERIFY2(!zugang->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
    }
}

// AT-SPI reports a top-level plain widget as a "filler"; the game's window is a window, named
// by its title, with the controls as they were below it.
void ZugaenglichkeitTest::dasFensterIstEinFenster() {
    Spiel spiel;
    QAccessibleInterface* fenster = QAccessible::queryAccessibleInterface(&spiel.fenster);
    QVERIFY(fenster != nullptr && fenster->isValid());
    QCOMPARE(fenster->role(), QAccessible::Window);
    QCOMPARE(fenster->text(QAccessible::Name), QStringLiteral("Minurix"));
    QVERIFY(fenster->parent() != nullptr);
    QCOMPARE(fenster->parent()->role(), QAccessible::Application);

    QCOMPARE(
        fenster->childCount(),
        int(spiel.fenster.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size()));
    for (const char* name : {"AufgabeB", "ErgebnisE", "DokuM", "SuperL"}) {
        QAccessibleInterface* vorfahr =
            QAccessible::queryAccessibleInterface(spiel.Kontrolle(name));
        while (vorfahr != nullptr && vorfahr != fenster) {
            vorfahr = vorfahr->parent();
        }
        QVERIFY2(vorfahr == fenster, name);
    }
}

void ZugaenglichkeitTest::urteilImAntwortfeld_data() {
    QTest::addColumn<Zustand>("zustand");
    // The descriptions of the answer field in the order they changed, from a fresh game.
    QTest::addColumn<QStringList>("gehoert");

    const QString nochmal = QStringLiteral("Falsch! Versuch\u00b4s nochmal! ");
    const QString richtig = QStringLiteral("Richtig! 1. Versuch");
    const QString sieg = QStringLiteral(
        "Super!!! Du hast mich geschafft! Ich kann nicht mehr! Ich geb\u00b4s auf...");
    // Three exercises solved reach level 2; each new exercise empties the verdict again, so
    // that the same verdict twice is heard twice.
    const QStringList stufe2{richtig, "", richtig, "", richtig, ""};

    QTest::newRow("ein Fehler") << Zustand::OffenNachEinem << QStringList{nochmal + "2. Versuch"};
    QTest::newRow("zwei Fehler") << Zustand::OffenNachZweien
                                 << QStringList{nochmal + "2. Versuch", nochmal + "3. Versuch"};
    QTest::newRow("verloren") << Zustand::Verloren
                              << QStringList{nochmal + "2. Versuch", nochmal + "3. Versuch",
                                             "Falsch! 3. Versuch L\u00f6sungsweg: 5 minus (-2) ist "
                                             "7, dann 7 minus 7 ist 0, dann 0 plus 3 ist 3"};
    QTest::newRow("geloest") << Zustand::Geloest << QStringList{richtig};
    QTest::newRow("gewonnen") << Zustand::Gewonnen << stufe2 + QStringList{sieg};
    QTest::newRow("gewonnen per Maus") << Zustand::GewonnenPerMaus << stufe2 + QStringList{sieg};
}

// After a check the focus stays in the answer field, and a screen reader speaks a changed
// description of the focused control: so each verdict must reach the field while it has the
// focus, with the words the window shows.
void ZugaenglichkeitTest::urteilImAntwortfeld() {
    QFETCH(Zustand, zustand);
    QFETCH(QStringList, gehoert);

    if (!HoertEinVorleser()) {
        if (VorleserErwartet()) {
            QFAIL("the accessibility bus is switched on, but Qt's bridge does not hand on its "
                  "events");
        }
        QSKIP("no screen reader listens, so Qt hands on no accessibility events; the run on the "
              "accessibility bus hears them");
    }
    Zuhoerer zuhoerer;
    Spiel spiel;
    // With no window manager under the virtual X server the window activates itself.
    spiel.fenster.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&spiel.fenster));
    BringeIn(spiel, zustand);

    QStringList imFeld;
    for (const Beschreibungswechsel& wechsel : zuhoerer.wechsel) {
        if (wechsel.objekt != spiel.Feld()) {
            continue;
        }
        imFeld.append(wechsel.beschreibung);
        if (!wechsel.beschreibung.isEmpty()) {
            QCOMPARE(wechsel.fokus, QStringLiteral("ErgebnisE"));
        }
    }
    QCOMPARE(imFeld, gehoert);
    QCOMPARE(spiel.Feld()->accessibleDescription(), gehoert.last());
}

void ZugaenglichkeitTest::gesprochen_data() {
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("gesprochen");
    QTest::newRow("plus") << "+"
                          << "plus";
    QTest::newRow("minus, ein Halbgeviertstrich") << "\u2013"
                                                  << "minus";
    QTest::newRow("mal, ein Aufzaehlungszeichen") << "\u2022"
                                                  << "mal";
    QTest::newRow("geteilt durch") << ":"
                                   << "geteilt durch";
    // The hyphen of a negative number is no operation; the brackets stay.
    QTest::newRow("Term") << "{ (-8) : [ 4 \u2022  (-2)  ] } \u2013 3+1"
                          << "{ (-8) geteilt durch [ 4 mal (-2) ] } minus 3 plus 1";
    QTest::newRow("leer") << ""
                          << "";
}

void ZugaenglichkeitTest::gesprochen() {
    QFETCH(QString, term);
    QFETCH(QString, gesprochen);
    QCOMPARE(QString::fromStdString(Gesprochen(term.toStdString())), gesprochen);
}

// Every key goes to the control that has the focus, as a keyboard's would: Enter as the window
// gives it, Tab along the tab order, Space on the focused button.
void ZugaenglichkeitTest::ganzesSpielMitDerTastatur() {
    Spiel spiel;
    QVERIFY(QTest::qWaitForWindowActive(&spiel.fenster));
    QCOMPARE(Fokus(), QStringLiteral("AufgabeB"));
    const auto* kommentar = spiel.Kontrolle<QLabel>("commentL");

    for (const auto& aufgabe : minusSechs) {
        spiel.Skripte(aufgabe, 1);
        Taste(Qt::Key_Return);
        QCOMPARE(Fokus(), QStringLiteral("ErgebnisE"));
        Tippe(QString::number(WertVon(aufgabe)));
        Taste(Qt::Key_Return);
        QCOMPARE(kommentar->text(), QStringLiteral("\n\nRichtig!"));
    }
    QCOMPARE(spiel.Kontrolle<QLabel>("LevelL")->text(), QStringLiteral("2"));

    spiel.Skripte(riesig, 2);
    Taste(Qt::Key_Return);
    Tippe(QStringLiteral("1"));
    Taste(Qt::Key_Return);
    QCOMPARE(spiel.Kontrolle<QLabel>("versuchL")->text(), QStringLiteral("2. Versuch"));

    // Back along the tab order to "Erklärung", which shows and hides the explanation.
    const auto* memo = spiel.Kontrolle<QPlainTextEdit>("DokuM");
    Taste(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Fokus(), QStringLiteral("DokuB"));
    Taste(Qt::Key_Space);
    QVERIFY(memo->isVisible());
    Taste(Qt::Key_Space);
    QVERIFY(!memo->isVisible());
    Taste(Qt::Key_Tab);
    QCOMPARE(Fokus(), QStringLiteral("ErgebnisE"));

    // The answer field selected its text after the wrong answer, so typing replaces it.
    Tippe(QString::number(WertVon(riesig)));
    Taste(Qt::Key_Return);
    QVERIFY(spiel.Kontrolle("superP")->isVisible());
    Taste(Qt::Key_Return);
    QVERIFY(!spiel.fenster.isVisible());
    QCOMPARE(spiel.zufall.Uebrig(), std::size_t{0});
}

QTEST_MAIN(ZugaenglichkeitTest)
#include "zugaenglichkeit_test.moc"

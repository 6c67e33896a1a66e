// SPDX-License-Identifier: GPL-3.0-or-later
// What the window says aloud to a screen reader: every message becomes the name of a widget with
// the notification role that is then shown, which Orca speaks at once. Here the messages are taken
// where they are shown, over whole scripted games: the exercise once it is posed, every verdict
// with what belongs to it, a changed level, the victory, the way on Alt+W; and nothing of the
// kind where nothing happens.

#include "fenster_hilfe.h"
#include "window/ansage.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using minurix::TAnsage;
using minurix::testhilfe::BringeIn;
using minurix::testhilfe::ErreicheStufe2;
using minurix::testhilfe::fuenf;
using minurix::testhilfe::MacheAufgabe;
using minurix::testhilfe::riesig;
using minurix::testhilfe::Spiel;
using minurix::testhilfe::Zustand;

namespace {

// The messages in the order they were shown.
class Mithoerer : public QObject {
public:
    explicit Mithoerer(TAnsage& ansage) : ansage_(ansage) { ansage.installEventFilter(this); }

    QStringList gesagt;

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override {
        if (objekt == &ansage_ && event->type() == QEvent::Show) {
            gesagt.append(ansage_.accessibleName());
        }
        return QObject::eventFilter(objekt, event);
    }

private:
    TAnsage& ansage_;
};

// Keys go where the keyboard's would: to the widget that has the focus.
void Taste(Qt::Key taste, Qt::KeyboardModifiers zusatz = Qt::NoModifier) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), taste, zusatz);
}

void WegTaste() {
    Taste(Qt::Key_W, Qt::AltModifier);
}

const QString fuenfGesprochen = QStringLiteral("5 minus (-2) minus 7 plus 3");
const QString nochmal = QStringLiteral("Falsch! Versuch\u00b4s nochmal! ");
const QString fuenfWeg = QStringLiteral(
    "L\u00f6sungsweg: 5 minus (-2) ist 7, dann 7 minus 7 ist 0, dann 0 plus 3 ist 3.");
const QString sieg = QStringLiteral(
    "Richtig! Super!!! Du hast mich geschafft! Ich kann nicht mehr! Ich geb\u00b4s auf...");

struct Fall {
    const char* name;
    void (*spiele)(Spiel&);
    QStringList gesagt;
    // Practice after mistakes, which the rows of the plain game leave out.
    bool mitUebung = false;
};

// 4 + 2 - 1 + 3 = 8, which practises nothing of what fuenf's mistakes show.
const minurix::Aufgabe acht = MacheAufgabe(4, 2, 1, 3, 0, 1, 0, 0);
const QString achtGesprochen = QStringLiteral("4 plus 2 minus 1 plus 3");

// fuenf with the negative number subtracted by its size, then solved; the exercise after it
// is ordinary, and the next but one practises the mistake: fuenf again, drawn for it.
void UebungNachFehler(Spiel& s) {
    s.NeueAufgabe(fuenf, 1);
    s.Antworte(QStringLiteral("-1"));
    s.AntworteRichtig(fuenf);
    s.NeueAufgabe(acht, 1);
    s.AntworteRichtig(acht);
    s.NeueAufgabe(fuenf, 1);
}

// fuenf lost, two exercises solved, and fuenf comes back as it was, with no draw.
void WiederholungNachVerlust(Spiel& s) {
    BringeIn(s, Zustand::Verloren);
    s.NeueAufgabe(acht, 1);
    s.AntworteRichtig(acht);
    s.NeueAufgabe(MacheAufgabe(4, 2, 1, 4, 0, 1, 0, 0), 1);
    s.AntworteRichtig(MacheAufgabe(4, 2, 1, 4, 0, 1, 0, 0));
    QTest::mouseClick(s.Knopf("AufgabeB"), Qt::LeftButton);
}

// The messages of the rows that bring a game through ErreicheStufe2: three exercises solved.
QStringList BisStufe2() {
    return {QStringLiteral("9 minus 1 minus 1 minus 1"),
            QStringLiteral("Richtig!"),
            QStringLiteral("9 minus 1 minus 1 minus 2"),
            QStringLiteral("Richtig!"),
            QStringLiteral("9 minus 1 minus 1 minus 3"),
            QStringLiteral("Richtig! Du bist jetzt auf Stufe 2.")};
}

const Fall faelle[] = {
    {"Aufgabe per Klick", [](Spiel& s) { s.NeueAufgabe(fuenf, 1); }, {fuenfGesprochen}},
    {"Aufgabe per Enter",
     [](Spiel& s) {
         s.Skripte(fuenf, 1);
         Taste(Qt::Key_Return);
     },
     {fuenfGesprochen}},
    {"Aufgabe per Leertaste",
     [](Spiel& s) {
         s.Skripte(fuenf, 1);
         Taste(Qt::Key_Space);
     },
     {fuenfGesprochen}},
    // 5 - 2 - 7 + 3: the negative number subtracted by its size.
    {"typischer Fehler",
     [](Spiel& s) {
         s.NeueAufgabe(fuenf, 1);
         s.Antworte(QStringLiteral("-1"));
     },
     {fuenfGesprochen,
      nochmal + QStringLiteral("2. Versuch. Tipp: Minus eine negative Zahl hei\u00dft plus.")}},
    {"keine Zahl, kein Tipp",
     [](Spiel& s) {
         s.NeueAufgabe(fuenf, 1);
         s.Antworte(QStringLiteral("x"));
     },
     {fuenfGesprochen, nochmal + QStringLiteral("2. Versuch.")}},
    {"verloren",
     [](Spiel& s) { BringeIn(s, Zustand::Verloren); },
     {fuenfGesprochen, nochmal + QStringLiteral("2. Versuch."),
      nochmal + QStringLiteral("3. Versuch."),
      QStringLiteral("Falsch! Das richtige Ergebnis ist 3. ") + fuenfWeg}},
    {"gel\u00f6st",
     [](Spiel& s) { BringeIn(s, Zustand::Geloest); },
     {fuenfGesprochen, QStringLiteral("Richtig!")}},
    {"Stufe 2 erreicht", [](Spiel& s) { ErreicheStufe2(s); }, BisStufe2()},
    // 12 points, then 10 after the first wrong answer: back to level 1.
    {"zur\u00fcck auf Stufe 1",
     [](Spiel& s) {
         ErreicheStufe2(s);
         s.NeueAufgabe(fuenf, 2);
         s.AntworteFalsch(fuenf);
     },
     BisStufe2() + QStringList{fuenfGesprochen,
                               nochmal + QStringLiteral("2. Versuch. Du bist jetzt auf Stufe 1.")}},
    {"gewonnen", [](Spiel& s) { BringeIn(s, Zustand::Gewonnen); },
     BisStufe2() + QStringList{QStringLiteral("(-14) mal (-14) mal (-14) mal (-14)"), sieg}},
    {"gewonnen per Maus", [](Spiel& s) { BringeIn(s, Zustand::GewonnenPerMaus); },
     BisStufe2() + QStringList{QStringLiteral("(-14) mal (-14) mal (-14) mal (-14)"), sieg}},

    // Alt+W does what a click on the tree does, and says it.
    {"Weg per Taste nach dem L\u00f6sen",
     [](Spiel& s) {
         BringeIn(s, Zustand::Geloest);
         WegTaste();
         WegTaste();
         WegTaste();
     },
     {fuenfGesprochen, QStringLiteral("Richtig!"), fuenfWeg,
      QStringLiteral("L\u00f6sungsweg ausgeblendet."), fuenfWeg}},
    {"Weg per Klick nach dem L\u00f6sen",
     [](Spiel& s) {
         BringeIn(s, Zustand::Geloest);
         QTest::mouseClick(s.Kontrolle("BaumPB"), Qt::LeftButton);
     },
     {fuenfGesprochen, QStringLiteral("Richtig!"), fuenfWeg}},
    {"Weg per Taste nach dem Verlieren",
     [](Spiel& s) {
         BringeIn(s, Zustand::Verloren);
         WegTaste();
     },
     {fuenfGesprochen, nochmal + QStringLiteral("2. Versuch."),
      nochmal + QStringLiteral("3. Versuch."),
      QStringLiteral("Falsch! Das richtige Ergebnis ist 3. ") + fuenfWeg,
      QStringLiteral("L\u00f6sungsweg ausgeblendet.")}},
    // While the answer is still to be found there is no way to give away.
    {"kein Weg vor der ersten Aufgabe", [](Spiel&) { WegTaste(); }, {}},
    {"kein Weg bei offener Aufgabe",
     [](Spiel& s) {
         BringeIn(s, Zustand::OffenNachEinem);
         WegTaste();
     },
     {fuenfGesprochen, nochmal + QStringLiteral("2. Versuch.")}},
    {"Erkl\u00e4rung sagt nichts",
     [](Spiel& s) {
         BringeIn(s, Zustand::Offen);
         QTest::mouseClick(s.Knopf("DokuB"), Qt::LeftButton);
         QTest::mouseClick(s.Knopf("DokuB"), Qt::LeftButton);
     },
     {fuenfGesprochen}},
    // (-7) - [ 4 + (-3) ] - 6 = -14, with 4 + (-3) taken as 4 + 3 at the first attempt.
    {"Tipp und L\u00f6sungsweg",
     [](Spiel& s) {
         s.NeueAufgabe(MacheAufgabe(-7, 4, -3, 6, 1, 0, 1, 3), 1);
         s.Antworte(QStringLiteral("-20"));
         s.Antworte(QStringLiteral("0"));
         s.Antworte(QStringLiteral("0"));
     },
     {QStringLiteral("(-7) minus [ 4 plus (-3) ] minus 6"),
      nochmal + QStringLiteral("2. Versuch. Tipp: Plus eine negative Zahl hei\u00dft minus."),
      nochmal + QStringLiteral("3. Versuch."),
      QStringLiteral("Falsch! Das richtige Ergebnis ist -14. L\u00f6sungsweg: 4 plus (-3) ist 1, "
                     "dann (-7) minus 1 ist (-8), dann (-8) minus 6 ist (-14).")}},
    // The next exercise is said alone, without the verdict before it.
    {"n\u00e4chste Aufgabe",
     [](Spiel& s) {
         BringeIn(s, Zustand::Verloren);
         s.NeueAufgabe(MacheAufgabe(4, 2, 1, 3, 0, 1, 0, 0), 1);
     },
     {fuenfGesprochen, nochmal + QStringLiteral("2. Versuch."),
      nochmal + QStringLiteral("3. Versuch."),
      QStringLiteral("Falsch! Das richtige Ergebnis ist 3. ") + fuenfWeg,
      QStringLiteral("4 plus 2 minus 1 plus 3")}},

    // Why an exercise is posed is said before its term.
    {"Übung nach einem Fehler",
     UebungNachFehler,
     {fuenfGesprochen,
      nochmal + QStringLiteral("2. Versuch. Tipp: Minus eine negative Zahl hei\u00dft plus."),
      QStringLiteral("Richtig!"), achtGesprochen, QStringLiteral("Richtig!"),
      QStringLiteral("\u00dcbung: Minus eine negative Zahl. ") + fuenfGesprochen},
     true},
    {"Wiederholung einer verlorenen Aufgabe",
     WiederholungNachVerlust,
     {fuenfGesprochen, nochmal + QStringLiteral("2. Versuch."),
      nochmal + QStringLiteral("3. Versuch."),
      QStringLiteral("Falsch! Das richtige Ergebnis ist 3. ") + fuenfWeg, achtGesprochen,
      QStringLiteral("Richtig!"), QStringLiteral("4 plus 2 minus 1 plus 4"),
      QStringLiteral("Richtig!"),
      QStringLiteral("Wiederholung einer verlorenen Aufgabe. ") + fuenfGesprochen},
     true},
};

} // namespace

class AnsageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void gesagt_data();
    void gesagt();
    void nimmtKeinenPlatzUndKeinenFokus();
    void anlassInDerUeberschrift_data();
    void anlassInDerUeberschrift();

private:
    std::unique_ptr<QTemporaryDir> ordner_;
};

void AnsageTest::initTestCase() {
    QVERIFY(minurix::testhilfe::WechsleInLeerenOrdner(ordner_));
    QApplication::setQuitOnLastWindowClosed(false);
}

void AnsageTest::gesagt_data() {
    QTest::addColumn<int>("fall");
    for (int i = 0; i < int(std::size(faelle)); ++i) {
        QTest::newRow(faelle[i].name) << i;
    }
}

void AnsageTest::gesagt() {
    QFETCH(int, fall);
    Spiel spiel(1, {faelle[fall].mitUebung, {}});
    // Alt+W is a shortcut of the window, which takes effect in the active window only.
    QVERIFY(QTest::qWaitForWindowActive(&spiel.fenster));
    auto* ansage = spiel.fenster.findChild<TAnsage*>();
    QVERIFY(ansage != nullptr);
    Mithoerer mithoerer(*ansage);

    faelle[fall].spiele(spiel);
    QCOMPARE(mithoerer.gesagt, faelle[fall].gesagt);
    QCOMPARE(spiel.zufall.Uebrig(), std::size_t{0});
}

// Without a screen reader the messages change nothing that can be seen or felt; with one, they
// are notifications.
void AnsageTest::nimmtKeinenPlatzUndKeinenFokus() {
    Spiel spiel;
    BringeIn(spiel, Zustand::Verloren);
    auto* ansage = spiel.fenster.findChild<TAnsage*>();
    QVERIFY(ansage != nullptr && ansage->isVisible());
    QCOMPARE(ansage->size(), QSize(0, 0));
    QCOMPARE(ansage->focusPolicy(), Qt::NoFocus);
    QVERIFY(ansage->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(QAccessible::queryAccessibleInterface(ansage)->role(), QAccessible::Notification);
    QCOMPARE(spiel.fenster.childAt(ansage->mapTo(&spiel.fenster, QPoint(0, 0))),
             spiel.Kontrolle("commentL"));
}

void AnsageTest::anlassInDerUeberschrift_data() {
    QTest::addColumn<int>("fall");
    QTest::addColumn<QString>("ueberschrift");
    QTest::newRow("Übung") << 0 << QStringLiteral("\u00dcbung: Minus eine negative Zahl");
    QTest::newRow("Wiederholung") << 1 << QStringLiteral("Wiederholung einer verlorenen Aufgabe");
}

// While a practice or a repeated exercise is open, the tree's caption names why it was posed,
// in words the caption has room for; a hint takes its place after a wrong answer, and once the
// exercise is over the caption is the tree's again.
void AnsageTest::anlassInDerUeberschrift() {
    QFETCH(int, fall);
    QFETCH(QString, ueberschrift);
    Spiel spiel(1, {true, {}});
    (fall == 0 ? UebungNachFehler : WiederholungNachVerlust)(spiel);
    auto* baumL = spiel.Kontrolle<QLabel>("BaumL");
    QCOMPARE(baumL->text(), ueberschrift);
    QVERIFY(QFontMetrics(baumL->font()).horizontalAdvance(ueberschrift) <= baumL->width());

    spiel.Antworte(QStringLiteral("-1"));
    QCOMPARE(baumL->text(), QStringLiteral("Tipp: Minus eine negative Zahl hei\u00dft plus."));
    spiel.Antworte(QStringLiteral("x"));
    QCOMPARE(baumL->text(), ueberschrift);
    spiel.AntworteRichtig(fuenf);
    QCOMPARE(baumL->text(), QStringLiteral("Termbaum"));
}

QTEST_MAIN(AnsageTest)
#include "ansage_test.moc"

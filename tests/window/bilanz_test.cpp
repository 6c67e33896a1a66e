// SPDX-License-Identifier: GPL-3.0-or-later
// What the game counts for its record of a game played through the real window, and the start
// at a chosen level.

#include "fenster_hilfe.h"
#include "scoring/spielbilanz.h"
#include "tests/support/erwartete_bilanz.h"

#include <QLabel>
#include <QTest>

#include <array>
#include <cstdint>
#include <vector>

using minurix::Aufgabe;
using minurix::Spielbilanz;
using minurix::testhilfe::fuenf;
using minurix::testhilfe::MacheAufgabe;
using minurix::testhilfe::Spiel;
using minurix::testhilfe::WertVon;

namespace {

// [(-3) + 4] * [2 - (-6)] = 8
const Aufgabe zweiKlammern = MacheAufgabe(-3, 4, 2, -6, 0, 2, 1, 1);
// [4 + (-2)] * 3 + 5 = 11
const Aufgabe plusNegativ = MacheAufgabe(4, -2, 3, 5, 0, 2, 0, 0);
// (-7) * 3 - 4 + 2 = -23
const Aufgabe linksLastig = MacheAufgabe(-7, 3, 4, 2, 2, 1, 0, 0);

// "=" stands for the right value; "x" is no number and so explains no mistake.
struct Zug {
    Aufgabe aufgabe;
    std::vector<const char*> antworten;
};

struct Partie {
    const char* name;
    std::int32_t startStufe;
    std::vector<Zug> zuege;
    Spielbilanz erwartet;
};

using minurix::testhilfe::Bilanz;

// The game counts for its record what the pupil does in the window: one game through the
// window's controls, with every kind of hint; the counting itself is the game's, tested without
// the window. The hint kinds in their order: sign rule, minus a negative number, plus a
// negative number, order of operations, sign of the whole.
// 75 -> 60 -> 36 -> +12 = 48; -> 38 -> +9 = 47; -> 38 -> 23 -> 9. The third wrong answer gets the
// way to the value instead of a hint.
const Partie partien[] = {
    {"every kind of hint, from level 4",
     4,
     {{zweiKlammern, {"-4", "11", "="}},
      {plusNegativ, {"23", "="}},
      {linksLastig, {"19", "23", "x"}}},
     Bilanz(4, 3, {0, 1, 1}, 1, 9, 1, 4, {1, 1, 1, 1, 1}, 1)},
};

} // namespace

class BilanzTest : public QObject {
    Q_OBJECT

private slots:
    void zaehltDiePartie_data() {
        QTest::addColumn<int>("partie");
        for (int i = 0; i < static_cast<int>(std::size(partien)); ++i) {
            QTest::newRow(partien[i].name) << i;
        }
    }

    void zaehltDiePartie() {
        QFETCH(int, partie);
        const Partie& p = partien[partie];
        Spiel spiel(p.startStufe);
        for (const Zug& zug : p.zuege) {
            spiel.NeueAufgabe(zug.aufgabe, spiel.leitung.Bilanz().stufe);
            for (const char* antwort : zug.antworten) {
                spiel.Antworte(QByteArrayView(antwort) == "="
                                   ? QString::number(WertVon(zug.aufgabe))
                                   : QString::fromLatin1(antwort));
            }
        }
        const Spielbilanz& bilanz = spiel.leitung.Bilanz();
        QCOMPARE(bilanz.startStufe, p.erwartet.startStufe);
        QCOMPARE(bilanz.gestellt, p.erwartet.gestellt);
        QCOMPARE(bilanz.richtigImVersuch, p.erwartet.richtigImVersuch);
        QCOMPARE(bilanz.verloren, p.erwartet.verloren);
        QCOMPARE(bilanz.punkte, p.erwartet.punkte);
        QCOMPARE(bilanz.stufe, p.erwartet.stufe);
        QCOMPARE(bilanz.hoechsteStufe, p.erwartet.hoechsteStufe);
        QCOMPARE(bilanz.gewonnen, p.erwartet.gewonnen);
        QCOMPARE(bilanz.mitTipp, p.erwartet.mitTipp);
        QCOMPARE(bilanz.ohneTipp, p.erwartet.ohneTipp);
        // The record's points are those the window shows, where it shows them.
        if (!bilanz.gewonnen) {
            QCOMPARE(spiel.Kontrolle<QLabel>("PunkteL")->text(), QString::number(bilanz.punkte));
        }
    }

    // A game from level N starts with the least points of that level, and its first exercise
    // is drawn at that level: numbers from a span of 8N + 12, operators from the level's span
    // (multiplication from level 2, division from level 3).
    void beginntAufDerStartstufe_data() {
        QTest::addColumn<int>("stufe");
        QTest::addColumn<QString>("punkte");
        QTest::addColumn<int>("zahlenspanne");
        QTest::addColumn<int>("operatorspanne");
        QTest::newRow("level 1") << 1 << QStringLiteral("0") << 20 << 20;
        QTest::newRow("level 2") << 2 << QStringLiteral("12") << 28 << 24;
        QTest::newRow("level 3") << 3 << QStringLiteral("25") << 36 << 30;
        QTest::newRow("level 4") << 4 << QStringLiteral("75") << 44 << 33;
    }

    void beginntAufDerStartstufe() {
        QFETCH(int, stufe);
        QFETCH(QString, punkte);
        QFETCH(int, zahlenspanne);
        QFETCH(int, operatorspanne);
        Spiel spiel(stufe);
        QCOMPARE(spiel.Kontrolle<QLabel>("PunkteL")->text(), punkte);
        QCOMPARE(spiel.Kontrolle<QLabel>("LevelL")->text(), QString::number(stufe));
        spiel.NeueAufgabe(fuenf, stufe);
        const std::vector<std::int32_t> spannen{
            zahlenspanne,   zahlenspanne,   zahlenspanne,   zahlenspanne,
            operatorspanne, operatorspanne, operatorspanne, 5};
        QCOMPARE(spiel.zufall.spannen, spannen);
        // From there the level follows the points both ways: a wrong answer takes a level above
        // 1 below its least points.
        spiel.AntworteFalsch(fuenf);
        QCOMPARE(spiel.Kontrolle<QLabel>("LevelL")->text(),
                 QString::number(stufe == 1 ? 1 : stufe - 1));
    }
};

QTEST_MAIN(BilanzTest)
#include "bilanz_test.moc"

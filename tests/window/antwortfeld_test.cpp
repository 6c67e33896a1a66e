// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever is typed or pasted into the answer field counts as its number or as 0, as the
// conversion rule says, and the game goes on.

#include "fenster_hilfe.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using minurix::Aufgabe;
using minurix::testhilfe::MacheAufgabe;
using minurix::testhilfe::Spiel;

namespace {

enum class Eingabe { Getippt, Eingefuegt };

// Exercises at level 1 by their value; none has the value 2 that the game starts with as the
// previous one.
Aufgabe MitWert(int wert) {
    switch (wert) {
    case 0:
        return MacheAufgabe(5, 5, 0, 0, 1, 0, 0, 0); // 5 – 5 + 0 + 0
    case 5:
        return MacheAufgabe(5, 0, 0, 0, 0, 0, 0, 0);
    case -5:
        return MacheAufgabe(-5, 0, 0, 0, 0, 0, 0, 0);
    default:
        return MacheAufgabe(1, 1, 1, 0, 0, 0, 0, 0); // 3, the next exercise of every row
    }
}

const QString richtigText = QStringLiteral("\n\nRichtig!");
const QString falschText = QStringLiteral("\nFalsch!\n\nVersuch\u00B4s\nnochmal!");

// One key press per character, as a keyboard layout that has the character would send it.
void Tippe(QWidget* feld, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype laenge = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_unknown, text.mid(i, laenge),
                            Qt::NoModifier);
        i += laenge - 1;
    }
}

} // namespace

Q_DECLARE_METATYPE(Eingabe)

class AntwortfeldTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void jedeAntwortZaehlt_data();
    void jedeAntwortZaehlt();

private:
    std::unique_ptr<QTemporaryDir> ordner_;
};

void AntwortfeldTest::initTestCase() {
    // No explanation file: the tests run in an empty working directory.
    QVERIFY(minurix::testhilfe::WechsleInLeerenOrdner(ordner_));
}

void AntwortfeldTest::jedeAntwortZaehlt_data() {
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<Eingabe>("eingabe");
    QTest::addColumn<int>("wert"); // of the exercise: 0 or the number the answer counts as
    QTest::addColumn<bool>("richtig");
    const Eingabe getippt = Eingabe::Getippt;
    const Eingabe eingefuegt = Eingabe::Eingefuegt;

    // Leading blanks and one sign before decimal digits; anything else counts as 0.
    QTest::newRow("leer") << "" << getippt << 0 << true;
    QTest::newRow("Fragezeichen") << "?" << getippt << 0 << true;
    QTest::newRow("nur Blanks") << "   " << getippt << 0 << true;
    QTest::newRow("Blanks vor der Zahl") << "   -5" << getippt << -5 << true;
    QTest::newRow("Pluszeichen") << "+5" << getippt << 5 << true;
    QTest::newRow("+-5") << "+-5" << getippt << 0 << true;
    QTest::newRow("--5") << "--5" << getippt << 0 << true;
    QTest::newRow("Blank nach der Zahl") << "5 " << getippt << 0 << true;
    QTest::newRow("hexadezimal") << "0x5" << getippt << 0 << true;
    QTest::newRow("arabisch-indische Ziffer") << "\u0663" << getippt << 0 << true;
    QTest::newRow("Ziffer voller Breite") << "\uff15" << getippt << 0 << true;
    QTest::newRow("hochgestellte Ziffer") << "\u00b3" << getippt << 0 << true;
    QTest::newRow("mathematische Ziffer") << "\U0001d7d3" << getippt << 0 << true;
    QTest::newRow("Minuszeichen") << "\u22125" << getippt << 0 << true;
    QTest::newRow("Halbgeviertstrich wie im Term") << "\u20135" << getippt << 0 << true;
    QTest::newRow("geschuetztes Leerzeichen") << "\u00a05" << getippt << 0 << true;
    // The ends of the 32-bit range count as themselves, one beyond them as 0.
    QTest::newRow("2147483647") << "2147483647" << getippt << 0 << false;
    QTest::newRow("-2147483648") << "-2147483648" << getippt << 0 << false;
    QTest::newRow("2147483648") << "2147483648" << getippt << 0 << true;
    QTest::newRow("-2147483649") << "-2147483649" << getippt << 0 << true;
    QTest::newRow("40 Ziffern") << QString("1234567890").repeated(4) << getippt << 0 << true;
    QTest::newRow("40 Ziffern, fuehrende Nullen")
        << QString(39, u'0') + "5" << getippt << 5 << true;
    // Pasted, the field takes any length and any character.
    QTest::newRow("100000 Zeichen") << QString(100000, u'x') << eingefuegt << 0 << true;
    QTest::newRow("100000 Zeichen, die Zahl am Ende")
        << QString(99998, u' ') + "-5" << eingefuegt << -5 << true;
    QTest::newRow("Tabulator vor der Zahl") << "\t5" << eingefuegt << 0 << true;
    QTest::newRow("Zeilenende nach der Zahl") << "5\r\n" << eingefuegt << 0 << true;
    QTest::newRow("NUL vor der Zahl") << QString(QChar(0)) + "5" << eingefuegt << 0 << true;
    QTest::newRow("Steuerzeichen") << "\x01\x1b\x7f" << eingefuegt << 0 << true;
}

void AntwortfeldTest::jedeAntwortZaehlt() {
    QFETCH(QString, antwort);
    QFETCH(Eingabe, eingabe);
    QFETCH(int, wert);
    QFETCH(bool, richtig);

    Spiel spiel;
    spiel.NeueAufgabe(MitWert(wert), 1);
    QCOMPARE(spiel.Kontrolle<QLabel>("KorrP")->text(), QString::number(wert));
    QLineEdit* feld = spiel.Feld();
    // The field shows "?" selected; a key that deletes it leaves the field empty.
    QTest::keyClick(feld, Qt::Key_Delete);
    if (eingabe == Eingabe::Getippt) {
        Tippe(feld, antwort);
    } else {
        QApplication::clipboard()->setText(antwort);
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(feld->text().size(), antwort.size());
    QVERIFY(feld->text() == antwort);
    QTest::keyClick(feld, Qt::Key_Return);

    const auto* kommentar = spiel.Kontrolle<QLabel>("commentL");
    QCOMPARE(kommentar->text(), richtig ? richtigText : falschText);
    if (!richtig) {
        spiel.Antworte(QString::number(wert));
        QCOMPARE(kommentar->text(), richtigText);
    }
    spiel.Skripte(MitWert(3), 1);
    QTest::keyClick(spiel.fenster.focusWidget(), Qt::Key_Return);
    QCOMPARE(spiel.Kontrolle<QLabel>("KorrP")->text(), QStringLiteral("3"));
    QCOMPARE(spiel.Kontrolle<QLabel>("versuchL")->text(), QStringLiteral("1. Versuch"));
    QCOMPARE(feld->text(), QStringLiteral("?"));
    QVERIFY(!feld->isReadOnly());
    QVERIFY(spiel.Knopf("CheckB")->isEnabled());
    QCOMPARE(spiel.zufall.Uebrig(), std::size_t{0});
}

QTEST_MAIN(AntwortfeldTest)
#include "antwortfeld_test.moc"

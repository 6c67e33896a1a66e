// SPDX-License-Identifier: GPL-3.0-or-later
// The explanation file: how its bytes become lines and where it is looked up. What the window
// shows of it is erklaerungsdatei_test.

#include "tests/support/saat.h"
#include "tests/window/fenster_hilfe.h"
#include "window/erklaerung.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using minurix::ErklaerungsPfad;
using minurix::ErklaerungsZeilen;

namespace {

// What the test creates under the name minurix.txt in one folder: a file, nothing at all, or a
// directory of that name, so that a test can check that a directory is not taken for the file.
enum class Anlage { Datei, Keine, Ordner };
// Where the path returned by ErklaerungsPfad should lead: to the working folder's file, to the
// installed file, or nowhere.
enum class Fundort { Arbeitsordner, Installiert, Keiner };

// Creates what the folder holds under the name minurix.txt.
bool LegeAn(const QDir& ordner, Anlage anlage, const QByteArray& inhalt) {
    // Returns false if the file cannot be opened or fewer bytes are written than given.
    // Anlage::Keine creates nothing and still succeeds.
    const QString pfad = ordner.filePath(QStringLiteral("minurix.txt"));
    switch (anlage) {
    case Anlage::Datei: {
        QFile datei(pfad);
        return datei.open(QIODevice::WriteOnly) && datei.write(inhalt) == inhalt.size();
    }
    case Anlage::Keine:
        return true;
    case Anlage::Ordner:
        return ordner.mkdir(QStringLiteral("minurix.txt"));
    }
    // Reached only for a value outside the three enumerators, so that every path returns a value.
    return false;
}

} // namespace

// Both enums go through QTest::addColumn and QFETCH, which need them registered as metatypes.
Q_DECLARE_METATYPE(Anlage)
Q_DECLARE_METATYPE(Fundort)

class ErklaerungTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void zeilen_data();
    void zeilen();
    void beliebigeBytesGebenZeilenOhneZeilenende();
    void pfad_data();
    void pfad();

private:
    std::unique_ptr<QTemporaryDir> ordner_;
};

// Runs before every test function; the helper's result is checked, so a failed setup fails that
// function instead of letting it run in a stale folder.
void ErklaerungTest::init() {
    QVERIFY(minurix::testhilfe::WechsleInLeerenOrdner(ordner_));
}

// The process leaves the temporary folder before reset() removes it, so that it does not stay in a
// deleted working directory.
void ErklaerungTest::cleanup() {
    QDir::setCurrent(QDir::tempPath());
    ordner_.reset();
}

void ErklaerungTest::zeilen_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("zeilen");

    // The expected line of several rows below, reached from UTF-8, from UTF-8 with a byte order
    // mark and from Windows-1252.
    const QString gruesse = QStringLiteral("Gr\u00fc\u00dfe");
    QTest::newRow("leer") << QByteArray() << QStringList();
    QTest::newRow("eine Zeile ohne Ende") << QByteArray("Hallo") << QStringList{"Hallo"};
    QTest::newRow("UTF-8") << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                         "e\n")
                           << QStringList{gruesse};
    // The byte order mark is dropped, and the last line needs no line end.
    QTest::newRow("UTF-8 mit Byte-Order-Mark") << QByteArray("\xef\xbb\xbfGr\xc3\xbc\xc3\x9f"
                                                             "e")
                                               << QStringList{gruesse};
    QTest::newRow("Windows-1252") << QByteArray("Gr\xfc\xdf"
                                                "e\r\n")
                                  << QStringList{gruesse};
    // Bytes 0x80..0x9f give the Windows-1252 punctuation of the expected string, not Latin-1
    // control codes.
    QTest::newRow("Windows-1252 Zeichen ueber 0x7f")
        << QByteArray("\x80 \x96 \x95 \xb4 \xe4\xf6\xfc\xc4\xd6\xdc")
        << QStringList{QStringLiteral("\u20ac \u2013 \u2022 \u00b4 "
                                      "\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc")};
    // One byte that is not UTF-8 makes the whole file Windows-1252.
    QTest::newRow("UTF-8 mit einem fremden Byte")
        << QByteArray("\xc3\xa4\n\xe4") << QStringList{QStringLiteral("\u00c3\u00a4"), "\u00e4"};
    // A sequence cut off at the end is not valid UTF-8, so the whole input is read as
    // Windows-1252: "a" plus one Latin character.
    QTest::newRow("abgeschnittenes UTF-8 am Ende")
        << QByteArray("a\xc3") << QStringList{QStringLiteral("a\u00c3")};
    QTest::newRow("CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("CRLF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("gemischt") << QByteArray("a\rb\nc\r\nd") << QStringList{"a", "b", "c", "d"};
    // Only CR followed by LF is one line end; LF followed by CR ends two lines, with an empty one
    // between them.
    QTest::newRow("LF CR sind zwei Enden") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("Leerzeilen") << QByteArray("a\r\n\r\n\nb") << QStringList{"a", "", "", "b"};
    // A final line end adds no empty line after it: "\r\n" alone gives one empty line, and "a\n\n"
    // gives "a" and one empty line.
    QTest::newRow("nur ein Zeilenende") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("zwei Zeilenenden am Ende") << QByteArray("a\n\n") << QStringList{"a", ""};
    QTest::newRow("Leerzeichen bleiben") << QByteArray("  a  \n") << QStringList{"  a  "};
    // The memo would break the line at these anyway.
    QTest::newRow("Unicode-Zeilen- und -Absatztrenner") << QByteArray("a\xe2\x80\xa8"
                                                                      "b\r\xe2\x80\xa9")
                                                        << QStringList{"a", "b", ""};
    // The memo would take these two noncharacters for marks of its own.
    QTest::newRow("Rahmenzeichen des Memos")
        << QByteArray("\xef\xb7\x90\xef\xb7\x91") << QStringList{QStringLiteral("\ufffd\ufffd")};
}

void ErklaerungTest::zeilen() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, zeilen);
    QCOMPARE(ErklaerungsZeilen(bytes), zeilen);
}

// A property check over 2000 random inputs: there are never more lines than line-end bytes plus
// one, and no line keeps a CR or an LF.
void ErklaerungTest::beliebigeBytesGebenZeilenOhneZeilenende() {
    QRandomGenerator zufall(minurix::testhilfe::Saat());
    for (int runde = 0; runde < 2000; ++runde) {
        // Lengths run from 0 to 63, so the empty input comes up as well.
        QByteArray bytes(static_cast<qsizetype>(zufall.bounded(64)), '\0');
        for (char& byte : bytes) {
            // Line ends are frequent, so that their combinations come up.
            const int wurf = zufall.bounded(8);
            // Throws 0 and 1 make about a quarter of the bytes line ends; the other bytes are
            // drawn from 0..255 and may be CR or LF themselves.
            byte = wurf == 0 ? '\r' : wurf == 1 ? '\n' : static_cast<char>(zufall.bounded(256));
        }
        const QStringList zeilen = ErklaerungsZeilen(bytes);
        const qsizetype enden = bytes.count('\r') + bytes.count('\n');
        QVERIFY(zeilen.size() <= enden + 1);
        for (const QString& zeile : zeilen) {
            QVERIFY(!zeile.contains(u'\r') && !zeile.contains(u'\n'));
        }
    }
}

void ErklaerungTest::pfad_data() {
    QTest::addColumn<Anlage>("arbeitsordner");
    QTest::addColumn<Anlage>("installiert");
    QTest::addColumn<Fundort>("fundort");

    // The working directory comes first, the installed copy second, and only a file counts.
    QTest::newRow("Datei im Arbeitsordner geht vor")
        << Anlage::Datei << Anlage::Datei << Fundort::Arbeitsordner;
    QTest::newRow("nur im Arbeitsordner")
        << Anlage::Datei << Anlage::Keine << Fundort::Arbeitsordner;
    QTest::newRow("keine im Arbeitsordner")
        << Anlage::Keine << Anlage::Datei << Fundort::Installiert;
    QTest::newRow("Ordner im Arbeitsordner zaehlt nicht")
        << Anlage::Ordner << Anlage::Datei << Fundort::Installiert;
    QTest::newRow("weder noch") << Anlage::Keine << Anlage::Keine << Fundort::Keiner;
    QTest::newRow("Ordner an beiden Orten") << Anlage::Ordner << Anlage::Ordner << Fundort::Keiner;
}

void ErklaerungTest::pfad() {
    QFETCH(Anlage, arbeitsordner);
    QFETCH(Anlage, installiert);
    QFETCH(Fundort, fundort);
    // A working folder and an installed data folder side by side in the temporary folder;
    // mkpath(".") creates each whole path.
    const QDir arbeit(ordner_->filePath(QStringLiteral("arbeit")));
    const QDir daten(ordner_->filePath(QStringLiteral("prefix/share/minurix")));
    QVERIFY(arbeit.mkpath(QStringLiteral(".")) && daten.mkpath(QStringLiteral(".")));
    // The two files get different contents, "x" and "y".
    QVERIFY(LegeAn(arbeit, arbeitsordner, "x"));
    QVERIFY(LegeAn(daten, installiert, "y"));
    const QString installierteDatei = daten.filePath(QStringLiteral("minurix.txt"));

    const QString pfad = ErklaerungsPfad(arbeit, installierteDatei);
    switch (fundort) {
    case Fundort::Arbeitsordner:
        // canonicalFilePath resolves both paths, so a relative and an absolute form of the same
        // file compare equal; the expected file exists here, so an empty result fails.
        QCOMPARE(QFileInfo(pfad).canonicalFilePath(),
                 QFileInfo(arbeit, QStringLiteral("minurix.txt")).canonicalFilePath());
        break;
    case Fundort::Installiert:
        QCOMPARE(QFileInfo(pfad).canonicalFilePath(),
                 QFileInfo(installierteDatei).canonicalFilePath());
        break;
    case Fundort::Keiner:
        // With no file at either place, the result must be an empty string.
        QCOMPARE(pfad, QString());
        break;
    }
}

QTEST_MAIN(ErklaerungTest)
#include "erklaerung_test.moc"

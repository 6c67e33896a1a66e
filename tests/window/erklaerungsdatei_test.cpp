// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever lies in the working directory under the name minurix.txt, the window starts and the
// memo shows the file's lines as plain text, or nothing where the file cannot be read.

#include "fenster_hilfe.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using minurix::testhilfe::Spiel;

namespace {

enum class Anlage {
    Datei,
    Keine,
    Ordner,
    OhneLeserecht,
    Lesefehler, // opens, but reading fails
    VerweisInsLeere,
    Fifo, // opening it to read would wait for a writer
};

// The most of a file that the window reads.
constexpr qsizetype grenze = 64 * 1024;

const QString name = QStringLiteral("minurix.txt");

// Writes to the FIFO as soon as someone opens it to read, so that a window that opened it
// would go on and show what was written, instead of waiting for ever.
class FifoSchreiber {
public:
    explicit FifoSchreiber(QByteArray pfad)
        : faden_([this, pfad = std::move(pfad)] {
              while (!aufhoeren_) {
                  const int fd = ::open(pfad.constData(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      const char text[] = "aus dem FIFO\n";
                      [[maybe_unused]] const auto geschrieben = ::write(fd, text, sizeof text - 1);
                      ::close(fd);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          }) {}
    ~FifoSchreiber() {
        aufhoeren_ = true;
        faden_.join();
    }

private:
    std::atomic<bool> aufhoeren_ = false;
    std::thread faden_;
};

// Each block of the memo's document is one line; a character that the document took as a
// paragraph end would show here as a line too many.
QStringList MemoZeilen(const QPlainTextEdit& memo) {
    QStringList zeilen;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        zeilen.append(block.text());
    }
    return zeilen;
}

QStringList Wiederholt(const QString& zeile, qsizetype anzahl) {
    QStringList zeilen;
    for (qsizetype i = 0; i < anzahl; ++i) {
        zeilen.append(zeile);
    }
    return zeilen;
}

} // namespace

Q_DECLARE_METATYPE(Anlage)

class ErklaerungsdateiTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void memoNachDemStart_data();
    void memoNachDemStart();

private:
    std::unique_ptr<QTemporaryDir> ordner_;
};

void ErklaerungsdateiTest::init() {
    QVERIFY(minurix::testhilfe::WechsleInLeerenOrdner(ordner_));
}

void ErklaerungsdateiTest::cleanup() {
    QDir::setCurrent(QDir::tempPath());
    ordner_.reset();
}

void ErklaerungsdateiTest::memoNachDemStart_data() {
    QTest::addColumn<Anlage>("anlage");
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QStringList>("zeilen");

    const QStringList nichts;
    QTest::newRow("fehlt") << Anlage::Keine << QByteArray() << nichts;
    QTest::newRow("leer") << Anlage::Datei << QByteArray() << nichts;
    QTest::newRow("Ordner dieses Namens") << Anlage::Ordner << QByteArray() << nichts;
    QTest::newRow("ohne Leserecht") << Anlage::OhneLeserecht << QByteArray("geheim\n") << nichts;
    QTest::newRow("Lesen scheitert") << Anlage::Lesefehler << QByteArray() << nichts;
    QTest::newRow("Verweis ins Leere") << Anlage::VerweisInsLeere << QByteArray() << nichts;
    QTest::newRow("FIFO") << Anlage::Fifo << QByteArray() << nichts;

    // Valid UTF-8 with NUL bytes in it stays UTF-8.
    const char mitNul[] = "vorn\0mitten\0\nGr\xc3\xbc\xc3\x9f"
                          "e";
    QTest::newRow("NUL-Bytes in UTF-8")
        << Anlage::Datei << QByteArray(mitNul, sizeof mitNul - 1)
        << QStringList{QString::fromUtf8(mitNul, 12), QStringLiteral("Gr\u00fc\u00dfe")};
    // Control bytes and bytes that are no UTF-8; outside 0x80..0x9f Windows-1252 is Latin-1.
    const QByteArray binaer("\x00\x01\x02\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x1b\x1f\x7f\xff\xfe\xe4",
                            17);
    QTest::newRow("binaer") << Anlage::Datei << binaer
                            << QStringList{QString::fromLatin1(binaer.sliced(0, 6)),
                                           QString::fromLatin1(binaer.sliced(7, 2)),
                                           QString::fromLatin1(binaer.sliced(10))};
    QTest::newRow("ungueltiges UTF-8")
        << Anlage::Datei << QByteArray("Gr\xc3\xbc\xc3\x9f \xc3(")
        << QStringList{QStringLiteral("Gr\u00c3\u00bc\u00c3\u0178 \u00c3(")};
    QTest::newRow("Windows-1252-Umlaute")
        << Anlage::Datei << QByteArray("\xc4\xd6\xdc \xe4\xf6\xfc \xdf \x80 \x84Zitat\x93\r\n")
        << QStringList{QStringLiteral("\u00c4\u00d6\u00dc \u00e4\u00f6\u00fc \u00df \u20ac "
                                      "\u201eZitat\u201c")};
    QTest::newRow("CR, LF und CRLF gemischt")
        << Anlage::Datei << QByteArray("a\rb\nc\r\nd\n\re\r\r\nf")
        << QStringList{"a", "b", "c", "d", "", "e", "", "f"};
    // Markup is text like any other.
    QTest::newRow("Windows-1252 mit Markup")
        << Anlage::Datei
        << QByteArray("<b>Gr\xfc\xdf"
                      "e</b>\r\n\r\nzweite Zeile\r\n")
        << QStringList{QStringLiteral("<b>Gr\u00fc\u00dfe</b>"), "", "zweite Zeile"};
    QTest::newRow("Markup") << Anlage::Datei
                            << QByteArray("<b>x</b>\n<html><body><h1>Titel</h1></body></html>\n"
                                          "&amp; &lt;\n")
                            << QStringList{"<b>x</b>", "<html><body><h1>Titel</h1></body></html>",
                                           "&amp; &lt;"};
    // The Unicode line and paragraph separators end a line too, where the memo would break it
    // anyway; the two noncharacters that the memo would take for marks of its own are replaced.
    QTest::newRow("Unicode-Trenner") << Anlage::Datei
                                     << QByteArray("eins\xe2\x80\xa8zwei\xe2\x80\xa9"
                                                   "drei\n")
                                     << QStringList{"eins", "zwei", "drei"};
    QTest::newRow("Rahmenzeichen des Memos") << Anlage::Datei
                                             << QByteArray("a\xef\xb7\x90"
                                                           "b\xef\xb7\x91"
                                                           "c")
                                             << QStringList{QStringLiteral("a\ufffdb\ufffdc")};

    // A longer file is cut after its last line end within the first 64 KiB; a single line that
    // is longer is cut at 64 KiB, but not inside a UTF-8 sequence.
    QTest::newRow("Zeile von 1 MiB")
        << Anlage::Datei << QByteArray(1 << 20, 'x') << QStringList{QString(grenze, u'x')};
    QTest::newRow("Zeile von 1 MiB aus Umlauten")
        << Anlage::Datei << QByteArray("a") + QByteArray("\xc3\xa4").repeated(1 << 19)
        << QStringList{QStringLiteral("a") + QString(grenze / 2 - 1, u'\u00e4')};
    QTest::newRow("Zeile von 1 MiB nach einer kurzen")
        << Anlage::Datei << QByteArray("Anfang\r\n") + QByteArray(1 << 20, 'x') + "\r\nEnde\r\n"
        << QStringList{"Anfang"};
    // 80 bytes a line with its CR LF; the 820th line ends beyond 64 KiB, and ten more follow.
    const QByteArray zeile80 = QByteArray("Zeile ") + QByteArray(72, '-') + "\r\n";
    QTest::newRow("830 Zeilen") << Anlage::Datei << zeile80.repeated(grenze / 80 + 11)
                                << Wiederholt(QString::fromLatin1(zeile80.chopped(2)), grenze / 80);
}

void ErklaerungsdateiTest::memoNachDemStart() {
    QFETCH(Anlage, anlage);
    QFETCH(QByteArray, inhalt);
    QFETCH(QStringList, zeilen);

    const QString pfad = QDir(ordner_->path()).filePath(name);
    std::unique_ptr<FifoSchreiber> schreiber;
    switch (anlage) {
    case Anlage::Keine:
        break;
    case Anlage::Datei:
    case Anlage::OhneLeserecht: {
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        QCOMPARE(datei.write(inhalt), inhalt.size());
        datei.close();
        if (anlage == Anlage::OhneLeserecht) {
            if (::geteuid() == 0) {
                QSKIP("root reads a file without read permission");
            }
            QVERIFY(datei.setPermissions(QFileDevice::WriteOwner));
        }
        break;
    }
    case Anlage::Ordner:
        QVERIFY(QDir(ordner_->path()).mkdir(name));
        break;
    case Anlage::Lesefehler:
        // The process's own memory: it opens as a file, and reading at offset 0 fails.
        if (!QFileInfo(QStringLiteral("/proc/self/mem")).isFile()) {
            QSKIP("no /proc/self/mem here");
        }
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), pfad));
        break;
    case Anlage::VerweisInsLeere:
        QVERIFY(QFile::link(QStringLiteral("gibt-es-nicht.txt"), pfad));
        break;
    case Anlage::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
        schreiber = std::make_unique<FifoSchreiber>(QFile::encodeName(pfad));
        break;
    }

    Spiel spiel;
    auto* memo = spiel.Kontrolle<QPlainTextEdit>("DokuM");
    QVERIFY(QTest::qWaitForWindowExposed(&spiel.fenster));
    // Painted once at the top and once scrolled to the end, as a pupil would read it.
    spiel.fenster.grab();
    memo->moveCursor(QTextCursor::End);
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
    spiel.fenster.grab();
    schreiber.reset();

    // An empty document still holds one empty block.
    QCOMPARE(MemoZeilen(*memo), zeilen.isEmpty() ? QStringList{QString()} : zeilen);
    QVERIFY(memo->isVisible());
}

QTEST_MAIN(ErklaerungsdateiTest)
#include "erklaerungsdatei_test.moc"

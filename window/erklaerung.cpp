// SPDX-License-Identifier: GPL-3.0-or-later
#include "erklaerung.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cassert>
#include <utility>

namespace minurix {

namespace {

QString Dekodiere(const QByteArray& inhalt) {
    // Stateless, so that a sequence cut off at the end of the file counts as invalid too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(inhalt);
    if (!utf8.hasError()) {
        return text;
    }
    QStringDecoder windows1252("windows-1252");
    assert(windows1252.isValid() && "Qt was built without ICU");
    return windows1252(inhalt);
}

// The most of the file that is read: twelve times the explanation that comes with the game.
// The memo takes time that grows with the square of a line's length to lay it out: an unbroken
// line of 1 MiB held the window up for a minute, 64 KiB takes a fifth of a second.
constexpr qint64 GroessteLaenge = 64 * 1024;

// The bytes of a UTF-8 sequence that begins with this byte; 1 for a byte that begins none.
qsizetype SequenzLaenge(char byte) {
    const auto wert = static_cast<unsigned char>(byte);
    return wert >= 0xf0 ? 4 : wert >= 0xe0 ? 3 : wert >= 0xc0 ? 2 : 1;
}

// The start of a longer file, cut after its last line end. Without one, the single line is cut
// at the limit, but never inside a UTF-8 sequence, which would make the text Windows-1252.
QByteArray Beschnitten(QByteArray anfang) {
    anfang.truncate(GroessteLaenge);
    const qsizetype zeilenende = std::max(anfang.lastIndexOf('\n'), anfang.lastIndexOf('\r'));
    if (zeilenende >= 0) {
        anfang.truncate(zeilenende + 1);
        return anfang;
    }
    // Back over the continuation bytes at the end to the byte that leads them.
    qsizetype fuehrend = anfang.size() - 1;
    while (fuehrend > 0 && anfang.size() - fuehrend < 4 &&
           (static_cast<unsigned char>(anfang[fuehrend]) & 0xc0) == 0x80) {
        --fuehrend;
    }
    if (anfang.size() - fuehrend < SequenzLaenge(anfang[fuehrend])) {
        anfang.truncate(fuehrend);
    }
    return anfang;
}

} // namespace

QStringList ErklaerungsZeilen(const QByteArray& inhalt) {
    QString text = Dekodiere(inhalt);
    QStringList zeilen;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar zeichen = text[i];
        // Qt's text document takes these two noncharacters for the marks of its frames.
        if (zeichen == u'\ufdd0' || zeichen == u'\ufdd1') {
            text[i] = QChar::ReplacementCharacter;
            continue;
        }
        if (zeichen != u'\r' && zeichen != u'\n' && zeichen != QChar::LineSeparator &&
            zeichen != QChar::ParagraphSeparator) {
            continue;
        }
        zeilen.append(text.sliced(anfang, i - anfang));
        if (zeichen == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        }
        anfang = i + 1;
    }
    if (anfang < text.size()) {
        zeilen.append(text.sliced(anfang));
    }
    return zeilen;
}

QString InstallierteErklaerung() {
    // MINURIX_INSTALLIERTE_ERKLAERUNG is the installed text's path relative to the installed
    // program's folder, "../share/minurix/minurix.txt" in the GNU layout; CMake sets it.
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral(MINURIX_INSTALLIERTE_ERKLAERUNG)));
}

QString ErklaerungsPfad(const QDir& arbeitsordner, const QString& installiert) {
    const QFileInfo imArbeitsordner(arbeitsordner, QStringLiteral("minurix.txt"));
    if (imArbeitsordner.isFile()) {
        return imArbeitsordner.filePath();
    }
    if (QFileInfo(installiert).isFile()) {
        return installiert;
    }
    return {};
}

QString ErklaerungsPfad() {
    return ErklaerungsPfad(QDir::current(), InstallierteErklaerung());
}

std::optional<QStringList> LadeErklaerung() {
    const QString pfad = ErklaerungsPfad();
    if (pfad.isEmpty()) {
        return std::nullopt;
    }
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // One byte more than the limit tells whether the file goes on.
    QByteArray inhalt = datei.read(GroessteLaenge + 1);
    if (inhalt.size() > GroessteLaenge) {
        inhalt = Beschnitten(std::move(inhalt));
    }
    return ErklaerungsZeilen(inhalt);
}

} // namespace minurix

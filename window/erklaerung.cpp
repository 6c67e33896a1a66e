#include "erklaerung.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cassert>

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

} // namespace

QStringList ErklaerungsZeilen(const QByteArray& inhalt) {
    const QString text = Dekodiere(inhalt);
    QStringList zeilen;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar zeichen = text[i];
        if (zeichen != u'\r' && zeichen != u'\n') {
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
    return ErklaerungsZeilen(datei.readAll());
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/erklaerung.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using minurix::ErklaerungsZeilen;

// Strict UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IstUtf8(const QByteArray& bytes) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const std::size_t n = static_cast<std::size_t>(bytes.size());
    for (std::size_t i = 0; i < n;) {
        const std::uint8_t erstes = b[i];
        std::size_t folgen = 0;
        std::uint32_t wert = 0;
        std::uint32_t kleinster = 0;
        if (erstes < 0x80) {
            ++i;
            continue;
        }
        if (erstes >= 0xc2 && erstes <= 0xdf) {
            folgen = 1;
            wert = erstes & 0x1fu;
            kleinster = 0x80;
        } else if (erstes >= 0xe0 && erstes <= 0xef) {
            folgen = 2;
            wert = erstes & 0x0fu;
            kleinster = 0x800;
        } else if (erstes >= 0xf0 && erstes <= 0xf4) {
            folgen = 3;
            wert = erstes & 0x07u;
            kleinster = 0x10000;
        } else {
            return false;
        }
        if (n - i <= folgen) {
            return false;
        }
        for (std::size_t k = 1; k <= folgen; ++k) {
            if ((b[i + k] & 0xc0u) != 0x80u) {
                return false;
            }
            wert = (wert << 6) | (b[i + k] & 0x3fu);
        }
        if (wert < kleinster || wert > 0x10ffff || (wert >= 0xd800 && wert <= 0xdfff)) {
            return false;
        }
        i += folgen + 1;
    }
    return true;
}

// Windows-1252 byte by byte: Latin-1 but for 0x80..0x9f. The five bytes the code page leaves
// undefined keep their C1 control character, as ICU maps them.
QString AusWindows1252(const QByteArray& bytes) {
    static constexpr char16_t obereReihe[32] = {
        0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
        0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
    };
    QString text;
    text.reserve(bytes.size());
    for (const char zeichen : bytes) {
        const auto byte = static_cast<std::uint8_t>(zeichen);
        text.append(QChar(byte >= 0x80 && byte < 0xa0 ? obereReihe[byte - 0x80] : char16_t{byte}));
    }
    return text;
}

// Every line end as one LF, and one after the last line too: CR LF, a lone CR and a lone LF
// each end a line, and so, in UTF-8, do U+2028 and U+2029; text after the last line end is a
// line. In UTF-8, U+FDD0 and U+FDD1 become U+FFFD.
QByteArray MitLfEnden(const QByteArray& bytes, bool utf8) {
    QByteArray ergebnis;
    ergebnis.reserve(bytes.size() + 1);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const QByteArray drei =
            utf8 ? bytes.sliced(i, std::min<qsizetype>(3, bytes.size() - i)) : QByteArray();
        if (bytes[i] == '\r') {
            ergebnis.append('\n');
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else if (drei == "\xe2\x80\xa8" || drei == "\xe2\x80\xa9") {
            ergebnis.append('\n');
            i += 2;
        } else if (drei == "\xef\xb7\x90" || drei == "\xef\xb7\x91") {
            ergebnis.append("\xef\xbf\xbd");
            i += 2;
        } else {
            ergebnis.append(bytes[i]);
        }
    }
    if (!ergebnis.isEmpty() && !ergebnis.endsWith('\n')) {
        ergebnis.append('\n');
    }
    return ergebnis;
}

// Valid UTF-8 without a byte order mark: a U+FEFF at the start is a character.
QString AusUtf8(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(bytes);
}

QString MitLfNachJederZeile(const QStringList& zeilen) {
    QString text;
    for (const QString& zeile : zeilen) {
        text += zeile;
        text += u'\n';
    }
    return text;
}

void Verlange(bool bedingung, const char* regel, const QByteArray& bytes,
              const QStringList& zeilen) {
    if (bedingung) {
        return;
    }
    std::fprintf(stderr, "%s\n  %zu bytes in, %zu lines out\n", regel,
                 static_cast<std::size_t>(bytes.size()), static_cast<std::size_t>(zeilen.size()));
    std::abort();
}

} // namespace

// The input is the content of an explanation file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const QByteArray bytes(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
    const QStringList zeilen = ErklaerungsZeilen(bytes);
    auto verlange = [&](bool bedingung, const char* regel) {
        Verlange(bedingung, regel, bytes, zeilen);
    };

    // Nor a character that the memo would take as the end of a line or as a mark of its own.
    for (const QString& zeile : zeilen) {
        for (const char16_t zeichen : {u'\r', u'\n', u'\u2028', u'\u2029', u'\ufdd0', u'\ufdd1'}) {
            verlange(!zeile.contains(QChar(zeichen)), "a line holds a line end or a frame mark");
        }
    }

    // The lines written out again as UTF-8 come back as they are. The byte order mark in front
    // keeps a U+FEFF at the start of the first line from being taken for one.
    const QByteArray wiederGeschrieben =
        QByteArray("\xef\xbb\xbf") + MitLfNachJederZeile(zeilen).toUtf8();
    verlange(ErklaerungsZeilen(wiederGeschrieben) == zeilen,
             "the lines written out as UTF-8 do not read back as the same lines");

    // Nothing but the line ends and a leading byte order mark is lost or changed.
    const bool utf8 = IstUtf8(bytes);
    const QByteArray ohneBom = bytes.startsWith("\xef\xbb\xbf") ? bytes.sliced(3) : bytes;
    const QString erwartet =
        utf8 ? AusUtf8(MitLfEnden(ohneBom, true)) : AusWindows1252(MitLfEnden(bytes, false));
    verlange(MitLfNachJederZeile(zeilen) == erwartet,
             utf8 ? "valid UTF-8 did not come through as its text"
                  : "a file that is not UTF-8 did not come through as Windows-1252");
    return 0;
}

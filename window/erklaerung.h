// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QByteArray;
class QDir;

namespace minurix {

// The lines of the explanation file. The bytes are read as UTF-8 when they are valid UTF-8
// (a leading byte order mark is dropped), otherwise as Windows-1252. CR, LF and CR LF each end
// a line, and so do the Unicode line and paragraph separators, where the memo would break the
// line anyway; a line end at the very end adds no empty line. U+FDD0 and U+FDD1, which the
// memo would take for marks of its own, become U+FFFD.
[[nodiscard]] QStringList ErklaerungsZeilen(const QByteArray& inhalt);

// The copy of the explanation installed with the program: in the data folder of the program's
// own prefix, found from the folder that holds the program, so that a moved install finds its
// own copy. The path need not exist.
[[nodiscard]] QString InstallierteErklaerung();

// The explanation file to load: "minurix.txt" in the working directory if it is a file there,
// otherwise the installed copy if that is a file. Empty when neither is.
[[nodiscard]] QString ErklaerungsPfad(const QDir& arbeitsordner, const QString& installiert);

// ErklaerungsPfad for the current working directory and this program's installed copy.
[[nodiscard]] QString ErklaerungsPfad();

// The lines of the explanation file; nothing when there is no file or it cannot be read. Of a
// file longer than 64 KiB only the lines that end within its first 64 KiB are read, or the
// first 64 KiB of a first line that is longer.
[[nodiscard]] std::optional<QStringList> LadeErklaerung();

} // namespace minurix

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QByteArray;

namespace minurix {

// The lines of the explanation file. The bytes are read as UTF-8 when they are valid UTF-8
// (a leading byte order mark is dropped), otherwise as Windows-1252. CR, LF and CR LF each end
// a line; a line end at the very end adds no empty line.
[[nodiscard]] QStringList ErklaerungsZeilen(const QByteArray& inhalt);

// The explanation file to load: "minurix.txt" in the working directory, if it is a file there.
// Empty when there is none.
[[nodiscard]] QString ErklaerungsPfad();

// The lines of the explanation file; nothing when there is no file or it cannot be read.
[[nodiscard]] std::optional<QStringList> LadeErklaerung();

} // namespace minurix

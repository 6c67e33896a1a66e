// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "uebung/uebungsplan.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>

namespace minurix {

// What the command line asks of the program: its own options are --help and --version, and for
// a class --bericht, --sammle, --stufe, --uebe and --ohne-uebung. Qt's options (-platform and the
// like) are not known here; QApplication takes them out of the list before it is read for errors.
struct Befehlszeile {
    bool hilfe = false;
    bool version = false;
    // The results file's path, or the class folder's, its bytes as given; an empty name is the
    // file's error to tell.
    std::optional<std::string> bericht;
    // The class folder whose records --sammle writes to standard output, its bytes as given.
    std::optional<std::string> sammle;
    std::int32_t stufe = 1; // 1..4, the level the game starts at
    // Practice after mistakes unless --ohne-uebung; the teacher's focus from --uebe.
    Uebungseinstellung uebung;
    QString fehler; // one German line for anything else on the line; empty when there is none
};

// The arguments with each byte as one character (Latin-1), not decoded by the locale: so the
// bytes of a path come out of the parser unchanged, also where they are not UTF-8.
[[nodiscard]] QStringList Argumente(int argc, const char* const argv[]);

// Reads the arguments as Argumente gives them, the program's name first.
[[nodiscard]] Befehlszeile LiesBefehlszeile(const QStringList& argumente);

// What --help and --version print, each ending with a line end.
[[nodiscard]] QString HilfeText();
[[nodiscard]] QString VersionText();

} // namespace minurix

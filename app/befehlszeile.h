// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace minurix {

// What the command line asks of the program: its own options are --help and --version, and for
// a class --bericht and --stufe. Qt's options (-platform and the like) are not known here;
// QApplication takes them out of the list before it is read for errors.
struct Befehlszeile {
    bool hilfe = false;
    bool version = false;
    std::optional<QString> bericht; // the results file; an empty name is the file's error to tell
    std::int32_t stufe = 1;         // 1..4, the level the game starts at
    QString fehler; // one German line for anything else on the line; empty when there is none
};

// Reads the arguments, the program's name first.
[[nodiscard]] Befehlszeile LiesBefehlszeile(const QStringList& argumente);

// What --help and --version print, each ending with a line end.
[[nodiscard]] QString HilfeText();
[[nodiscard]] QString VersionText();

} // namespace minurix

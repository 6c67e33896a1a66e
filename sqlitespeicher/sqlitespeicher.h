// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "klassenraum/speicher.h"

#include <filesystem>
#include <memory>
#include <utility>

namespace minurix {

// The class server's store in SQLite: the file minurix.sqlite in the data folder ordner, which is
// made where it is missing, with its schema brought up to this program's. Every call commits and
// syncs before it returns. A store is used from one thread only and never shared between
// threads. Throws klassenraum::SpeicherBelegt where the file is locked by another writer, and
// klassenraum::SpeicherFehler for anything else, a database of a newer program among it, each
// with the reason in German.
[[nodiscard]] std::unique_ptr<klassenraum::Speicher>
OeffneSqliteSpeicher(const std::filesystem::path& ordner);

// Two stores of the same file, each for a thread of its own, as the server writes its reports
// apart from the rest (in WAL mode reads go on beside the one writer). They are opened together:
// the file's checks before opening close a descriptor of it, and that would drop the locks that
// an earlier store of this process holds on the file, so that another program could take the
// database for unused and remove its log.
[[nodiscard]] std::pair<std::unique_ptr<klassenraum::Speicher>,
                        std::unique_ptr<klassenraum::Speicher>>
OeffneSqliteSpeicherZweimal(const std::filesystem::path& ordner);

} // namespace minurix

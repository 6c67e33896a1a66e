// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "klassenraum/speicher.h"

#include <filesystem>
#include <memory>

namespace minurix {

// The class server's store in SQLite: the file minurix.sqlite in the data folder ordner, which is
// made where it is missing, with its schema brought up to this program's. Every call commits and
// syncs before it returns. The store is used from one thread only and never shared between
// threads. Throws klassenraum::SpeicherBelegt where the file is locked by another writer, and
// klassenraum::SpeicherFehler for anything else, a database of a newer program among it, each
// with the reason in German.
[[nodiscard]] std::unique_ptr<klassenraum::Speicher>
OeffneSqliteSpeicher(const std::filesystem::path& ordner);

} // namespace minurix

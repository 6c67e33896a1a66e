// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "verbindung.h"

#include <string>

namespace minurix::sqlitespeicher {

// The schema's version that this program writes, kept in the file as PRAGMA user_version.
[[nodiscard]] int BekanntesSchema();

// Brings the database up to the program's schema, migration by migration, each in a transaction
// of its own; a database of a newer schema is refused as SpeicherFehler, untouched. name is the
// file's path, for the message.
void Migriere(Verbindung& verbindung, const std::string& name);

} // namespace minurix::sqlitespeicher

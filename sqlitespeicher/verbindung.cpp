// SPDX-License-Identifier: GPL-3.0-or-later
#include "verbindung.h"

#include "klassenraum/speicher.h"

#include <cassert>
#include <cerrno>
#include <string>

namespace minurix::sqlitespeicher {

void Wirf(sqlite3* db, int rc, std::string_view wobei) {
    // Takes the primary code from an extended one, since the connection is opened with
    // SQLITE_OPEN_EXRESCODE. Example: SQLITE_BUSY_SNAPSHOT, 517, & 0xff gives 5, SQLITE_BUSY.
    const int art = rc & 0xff;
    const std::string bei = " (bei \u201e" + std::string(wobei) + "\u201c)";
    // A lock held elsewhere and a full disk are both thrown as SpeicherBelegt. Everything else
    // becomes SpeicherFehler.
    if (art == SQLITE_BUSY || art == SQLITE_LOCKED) {
        throw klassenraum::SpeicherBelegt(
            "Die Datenbank ist gerade von einem anderen Schreiber gesperrt" + bei + ".");
    }
    // A full disk shows as SQLITE_FULL where SQLite writes its pages, and as an I/O fault where
    // it grows or maps its other files.
    const int systemfehler = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (art == SQLITE_FULL ||
        (art == SQLITE_IOERR && (systemfehler == ENOSPC || systemfehler == EDQUOT))) {
        throw klassenraum::SpeicherBelegt("Auf dem Laufwerk der Datenbank ist kein Platz mehr" +
                                          bei + ".");
    }
    // db is null when opening could not allocate a handle, so the generic text for rc is used
    // instead.
    const std::string grund = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw klassenraum::SpeicherFehler("Die Datenbank meldet einen Fehler" + bei + ": " + grund +
                                      ".");
}

// The statement belongs to Verbindung's cache, so moving only hands over the pointer. The
// moved-from object's destructor then does nothing.
Abfrage::Abfrage(Abfrage&& andere) noexcept : db_(andere.db_), anweisung_(andere.anweisung_) {
    andere.anweisung_ = nullptr;
}

// Resetting and clearing bindings, rather than finalizing, returns the cached statement to its
// start for the next Frage.
Abfrage::~Abfrage() {
    if (anweisung_ != nullptr) {
        // The fault of a failed step, which reset repeats, was thrown already.
        sqlite3_reset(anweisung_);
        sqlite3_clear_bindings(anweisung_);
    }
}

void Abfrage::Binde(int stelle, std::int64_t zahl) {
    const int rc = sqlite3_bind_int64(anweisung_, stelle, zahl);
    if (rc != SQLITE_OK) {
        Wirf(db_, rc, sqlite3_sql(anweisung_));
    }
}

void Abfrage::Binde(int stelle, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so text may go away after the call. The
    // explicit length keeps any embedded NUL bytes.
    const int rc = sqlite3_bind_text64(anweisung_, stelle, text.data(), text.size(),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) {
        Wirf(db_, rc, sqlite3_sql(anweisung_));
    }
}

void Abfrage::Binde(int stelle, Bytes bytes) {
    // A null pointer would bind NULL rather than an empty blob.
    static constexpr char leer = 0;
    const int rc =
        sqlite3_bind_blob64(anweisung_, stelle, bytes.bytes.empty() ? &leer : bytes.bytes.data(),
                            bytes.bytes.size(), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) {
        Wirf(db_, rc, sqlite3_sql(anweisung_));
    }
}

bool Abfrage::Zeile() {
    const int rc = sqlite3_step(anweisung_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    // Any result other than a row or the end throws, so a false return always means the statement
    // finished.
    if (rc != SQLITE_DONE) {
        Wirf(db_, rc, sqlite3_sql(anweisung_));
    }
    return false;
}

std::int64_t Abfrage::Zahl(int spalte) const {
    // A NULL column reads as 0.
    return sqlite3_column_int64(anweisung_, spalte);
}

std::string Abfrage::Text(int spalte) const {
    // sqlite3_column_bytes is asked after sqlite3_column_text, so the length counts the UTF-8 text
    // that was returned. A NULL column yields an empty string.
    const auto* text = sqlite3_column_text(anweisung_, spalte);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(anweisung_, spalte))};
}

Verbindung::Verbindung(const std::filesystem::path& datei) {
    // The file is made beforehand with its mode; SQLite only opens it, refusing a link.
    const int rc = sqlite3_open_v2(datei.c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW |
                                       SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    // A constructor that throws runs no destructor, and sqlite3_open_v2 may hand back a handle
    // even on failure, so the catch closes it.
    try {
        if (rc != SQLITE_OK) {
            Wirf(db_, rc, "\u00d6ffnen von " + datei.string());
        }
        // Waits up to wartezeitMs for another writer's lock before SQLITE_BUSY becomes
        // SpeicherBelegt.
        sqlite3_busy_timeout(db_, wartezeitMs);
        {
            Abfrage modus = Frage("PRAGMA journal_mode = WAL");
            if (!modus.Zeile() || modus.Text(0) != "wal") {
                throw klassenraum::SpeicherFehler("Die Datenbank \u201e" + datei.string() +
                                                  "\u201c l\u00e4sst sich nicht im WAL-Modus "
                                                  "f\u00fchren.");
            }
        }
        // In WAL mode NORMAL syncs only at checkpoints, so that a power cut may lose the last
        // commits; FULL syncs the log at every commit, before the call returns.
        FuehreAus("PRAGMA synchronous = FULL;"
                  "PRAGMA foreign_keys = ON;"
                  // Deleted pupils' data is overwritten, not left in free pages.
                  "PRAGMA secure_delete = ON;");
    } catch (...) {
        Schliesse();
        throw;
    }
}

Verbindung::~Verbindung() {
    Schliesse();
}

// Finalizing every cached statement first lets sqlite3_close_v2 close the handle at once. Setting
// db_ to null makes a later call harmless, because closing a null handle is a no-op.
void Verbindung::Schliesse() noexcept {
    for (auto& [sql, anweisung] : anweisungen_) {
        sqlite3_finalize(anweisung);
    }
    anweisungen_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Verbindung::FuehreAus(const std::string& sql) {
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Wirf(db_, rc, sql);
    }
}

void Verbindung::Verwirf() noexcept {
    // Autocommit is off only while a transaction is open, so after a successful COMMIT this does
    // nothing. Errors from ROLLBACK are ignored.
    if (sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

sqlite3_stmt* Verbindung::Vorbereitet(std::string_view sql) {
    // Statements are cached by their exact text, so two spellings of one query are prepared twice.
    if (const auto gefunden = anweisungen_.find(sql); gefunden != anweisungen_.end()) {
        return gefunden->second;
    }
    sqlite3_stmt* anweisung = nullptr;
    const char* rest = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &anweisung, &rest);
    if (rc != SQLITE_OK) {
        Wirf(db_, rc, sql);
    }
    // Only the first statement of the text is compiled, so any trailing text would be silently
    // dropped. This check holds in debug builds only.
    assert(rest == sql.data() + sql.size() && "one statement per text");
    anweisungen_.emplace(std::string(sql), anweisung);
    return anweisung;
}

Transaktion::Transaktion(Verbindung& verbindung) : verbindung_(verbindung) {
    // IMMEDIATE takes the write lock at once, so another writer shows up before any of the work is
    // done.
    verbindung_.Fuehre("BEGIN IMMEDIATE");
}

Transaktion::~Transaktion() {
    verbindung_.Verwirf();
}

void Transaktion::Bestaetige() {
    // If COMMIT fails, for example while busy, the transaction stays open and the destructor rolls
    // it back.
    verbindung_.Fuehre("COMMIT");
}

} // namespace minurix::sqlitespeicher

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace minurix::sqlitespeicher {

// How long a write waits for another writer's lock before the call gives up as busy.
constexpr int wartezeitMs = 2000;

// Throws what the class server answers for the fault rc: klassenraum::SpeicherBelegt where a
// later try may succeed (a lock held by another writer, a full disk), klassenraum::SpeicherFehler
// for anything else. wobei names what was being done, for the server's log.
[[noreturn]] void Wirf(sqlite3* db, int rc, std::string_view wobei);

// Bytes bound as a blob, such as a token's hash, which need not be text.
struct Bytes {
    std::string_view bytes;
};

// One run of a kept statement with its values bound: it steps through the rows, and resets the
// statement and its values when it goes, so that the statement is ready for the next call.
class Abfrage {
public:
    Abfrage(sqlite3* db, sqlite3_stmt* anweisung) : db_(db), anweisung_(anweisung) {}
    Abfrage(Abfrage&& andere) noexcept;
    Abfrage(const Abfrage&) = delete;
    Abfrage& operator=(const Abfrage&) = delete;
    Abfrage& operator=(Abfrage&&) = delete;
    ~Abfrage();

    void Binde(int stelle, std::int64_t zahl);
    void Binde(int stelle, const std::string& text);
    void Binde(int stelle, Bytes bytes);

    // The next row, or false once the statement is done.
    [[nodiscard]] bool Zeile();
    [[nodiscard]] std::int64_t Zahl(int spalte) const;
    [[nodiscard]] std::string Text(int spalte) const;

private:
    sqlite3* db_;
    sqlite3_stmt* anweisung_;
};

// The one connection of a store to its file, with the statements it has prepared, each kept for
// reuse. An object is used from one thread only (the server runs one event loop): it is opened
// without SQLite's own mutexes and is never shared between threads.
class Verbindung {
public:
    // Opens the existing database file datei, never through a link, in WAL mode with every commit
    // synced, foreign keys enforced and a bounded wait for another writer's lock.
    explicit Verbindung(const std::filesystem::path& datei);
    Verbindung(const Verbindung&) = delete;
    Verbindung& operator=(const Verbindung&) = delete;
    ~Verbindung();

    // The kept statement of that text, prepared on its first use, with the values bound to
    // ?1, ?2, ... in order.
    template <typename... Werte> Abfrage Frage(std::string_view sql, const Werte&... werte) {
        Abfrage abfrage(db_, Vorbereitet(sql));
        int stelle = 0;
        (abfrage.Binde(++stelle, werte), ...);
        return abfrage;
    }

    // Runs a statement that gives no rows; how many rows it changed.
    template <typename... Werte> std::int64_t Fuehre(std::string_view sql, const Werte&... werte) {
        Abfrage abfrage = Frage(sql, werte...);
        while (abfrage.Zeile()) {
        }
        return sqlite3_changes64(db_);
    }

    // The first column of the first row as a number, or none where there is no row; the
    // statement runs to its end, so that the changes it makes are complete.
    template <typename... Werte>
    std::optional<std::int64_t> ErsteZahl(std::string_view sql, const Werte&... werte) {
        Abfrage abfrage = Frage(sql, werte...);
        std::optional<std::int64_t> zahl;
        if (abfrage.Zeile()) {
            zahl = abfrage.Zahl(0);
            while (abfrage.Zeile()) {
            }
        }
        return zahl;
    }

    // Runs statements without parameters in one go, such as a migration's text.
    void FuehreAus(const std::string& sql);

    // Rolls back the open transaction, if any (SQLite ends one by itself after some faults):
    // nothing of it stays.
    void Verwirf() noexcept;

private:
    sqlite3_stmt* Vorbereitet(std::string_view sql);
    void Schliesse() noexcept;

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> anweisungen_;
};

// One transaction that takes the write lock at once, so that a busy database shows at its start
// and not half-way: rolled back unless Bestaetige commits it.
class Transaktion {
public:
    explicit Transaktion(Verbindung& verbindung);
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;
    ~Transaktion();

    // Commits; once this returns, the transaction is on the disk.
    void Bestaetige();

private:
    Verbindung& verbindung_;
};

} // namespace minurix::sqlitespeicher

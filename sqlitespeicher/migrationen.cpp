// SPDX-License-Identifier: GPL-3.0-or-later
#include "migrationen.h"

#include "klassenraum/speicher.h"

#include <array>
#include <cstdint>

namespace minurix::sqlitespeicher {

namespace {

// Migration n takes the schema from version n to n + 1. A migration once released never
// changes: a new column or table is a migration of its own at the end.
constexpr std::array migrationen{
    // 1: the tables. Times are ms since the epoch, UTC; tokens are kept as their hash only.
    // Every row of a class hangs on it by a foreign key that deletes it with the class, and so
    // does every row of a pupil.
    R"sql(
CREATE TABLE lehrkraft (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    passwort_hash TEXT NOT NULL
) STRICT;

CREATE TABLE sitzung (
    token_hash BLOB PRIMARY KEY,
    lehrkraft INTEGER NOT NULL REFERENCES lehrkraft (id) ON DELETE CASCADE,
    ablauf INTEGER NOT NULL
) STRICT, WITHOUT ROWID;
CREATE INDEX sitzung_lehrkraft ON sitzung (lehrkraft, ablauf);

CREATE TABLE klasse (
    id INTEGER PRIMARY KEY,
    lehrkraft INTEGER NOT NULL REFERENCES lehrkraft (id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    zugang TEXT NOT NULL UNIQUE,
    start_stufe INTEGER NOT NULL,
    schwerpunkt TEXT NOT NULL,
    nach_fehlern INTEGER NOT NULL
) STRICT;
CREATE INDEX klasse_lehrkraft ON klasse (lehrkraft);

-- (id, klasse) is unique so that an event can name its pupil together with her class.
CREATE TABLE schueler (
    id INTEGER PRIMARY KEY,
    klasse INTEGER NOT NULL REFERENCES klasse (id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    UNIQUE (klasse, name),
    UNIQUE (id, klasse)
) STRICT;

CREATE TABLE geraet (
    id INTEGER PRIMARY KEY,
    schueler INTEGER NOT NULL REFERENCES schueler (id) ON DELETE CASCADE,
    token_hash BLOB NOT NULL UNIQUE,
    seit INTEGER NOT NULL,
    zuletzt INTEGER NOT NULL,
    gesperrt INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX geraet_schueler ON geraet (schueler);

-- nr is the order of receipt; id the page's, which a report sent again brings back.
CREATE TABLE ereignis (
    nr INTEGER PRIMARY KEY,
    id TEXT NOT NULL UNIQUE,
    schueler INTEGER NOT NULL,
    klasse INTEGER NOT NULL,
    empfangen INTEGER NOT NULL,
    bericht TEXT NOT NULL,
    FOREIGN KEY (schueler, klasse) REFERENCES schueler (id, klasse) ON DELETE CASCADE
) STRICT;
CREATE INDEX ereignis_schueler ON ereignis (schueler, klasse);
CREATE INDEX ereignis_klasse ON ereignis (klasse, empfangen);
CREATE INDEX ereignis_empfangen ON ereignis (empfangen);

CREATE TABLE plan (
    schueler INTEGER PRIMARY KEY REFERENCES schueler (id) ON DELETE CASCADE,
    plan TEXT NOT NULL
) STRICT;
)sql",
};

std::int64_t Schemastand(Verbindung& verbindung) {
    Abfrage version = verbindung.Frage("PRAGMA user_version");
    return version.Zeile() ? version.Zahl(0) : 0;
}

} // namespace

int BekanntesSchema() {
    return static_cast<int>(migrationen.size());
}

void Migriere(Verbindung& verbindung, const std::string& name) {
    // A database of this program's schema is opened without taking the write lock, so that the
    // server starts while another writer holds it.
    while (Schemastand(verbindung) != BekanntesSchema()) {
        Transaktion transaktion(verbindung);
        const std::int64_t stand = Schemastand(verbindung);
        if (stand == BekanntesSchema()) {
            return; // another program migrated it meanwhile
        }
        if (stand < 0 || stand > BekanntesSchema()) {
            throw klassenraum::SpeicherFehler(
                "Die Datenbank \u201e" + name + "\u201c hat das Schema " + std::to_string(stand) +
                ", dieses Programm kennt nur die Schemata 0 bis " +
                std::to_string(BekanntesSchema()) +
                "; sie stammt wohl von einer neueren Fassung des Klassenraums. Sie bleibt "
                "unver\u00e4ndert.");
        }
        verbindung.FuehreAus(migrationen.at(static_cast<std::size_t>(stand)));
        verbindung.FuehreAus("PRAGMA user_version = " + std::to_string(stand + 1));
        transaktion.Bestaetige();
    }
}

} // namespace minurix::sqlitespeicher

// SPDX-License-Identifier: GPL-3.0-or-later
#include "sqlitespeicher.h"

#include "datenordner.h"
#include "migrationen.h"
#include "verbindung.h"

#include <utility>

namespace minurix {

namespace {

using klassenraum::Einfuegung;
using klassenraum::Einsendung;
using klassenraum::Ereignis;
using klassenraum::Geraet;
using klassenraum::Klasse;
using klassenraum::Lehrkraft;
using klassenraum::Schueler;
using sqlitespeicher::Abfrage;
using sqlitespeicher::Bytes;
using sqlitespeicher::Transaktion;
using sqlitespeicher::Verbindung;

// What one teacher or one pupil may pile up by logging in or picking her name again and again:
// beyond it the sessions that end first, and the devices not seen for longest, go.
constexpr std::int64_t sitzungenJeLehrkraft = 20;
constexpr std::int64_t geraeteJeSchueler = 16;

// Ends in a space so that a WHERE clause can be appended directly. Its column order is the order
// in which KlasseAus reads the columns by index.
constexpr const char* klassenspalten =
    "SELECT id, lehrkraft, name, zugang, start_stufe, schwerpunkt, nach_fehlern FROM klasse ";

// A clock set back never makes a device look seen earlier than it was.
constexpr const char* kontaktSetzen = "UPDATE geraet SET zuletzt = max(zuletzt, ?2) WHERE id = ?1";

// Reads columns 0 to 6 in klassenspalten's order. start_stufe is narrowed to 32 bits, and any
// nonzero nach_fehlern reads as true.
Klasse KlasseAus(const Abfrage& zeile) {
    return Klasse{zeile.Zahl(0),
                  zeile.Zahl(1),
                  zeile.Text(2),
                  zeile.Text(3),
                  static_cast<std::int32_t>(zeile.Zahl(4)),
                  zeile.Text(5),
                  zeile.Zahl(6) != 0};
}

// Expects id, klasse and name as the first three columns, which the pupil selects and the joins in
// GeraetsSchueler and SchuelerDesGeraets all put first.
Schueler SchuelerAus(const Abfrage& zeile) {
    return Schueler{zeile.Zahl(0), zeile.Zahl(1), zeile.Text(2)};
}

// Every write opens a transaction of its own and commits it before it returns, so that a call
// that throws leaves nothing of it behind; a statement still running when the transaction ends
// is reset first, as its Abfrage goes out of scope.
class SqliteSpeicher final : public klassenraum::Speicher {
public:
    explicit SqliteSpeicher(const std::filesystem::path& datei) : verbindung_(datei) {
        sqlitespeicher::Migriere(verbindung_, datei.string());
    }

    std::optional<std::int64_t> LegeLehrkraftAn(const std::string& name,
                                                const std::string& passwortHash) override {
        Transaktion transaktion(verbindung_);
        // With DO NOTHING, a taken name inserts nothing and RETURNING yields no row, so the empty
        // result tells the caller the name exists. The transaction is committed in both cases.
        const auto id = verbindung_.ErsteZahl("INSERT INTO lehrkraft (name, passwort_hash) "
                                              "VALUES (?1, ?2) ON CONFLICT (name) DO NOTHING "
                                              "RETURNING id",
                                              name, passwortHash);
        transaktion.Bestaetige();
        return id;
    }

    // An unknown id updates no row and raises no error.
    void SetzePasswort(std::int64_t lehrkraft, const std::string& passwortHash) override {
        Transaktion transaktion(verbindung_);
        verbindung_.Fuehre("UPDATE lehrkraft SET passwort_hash = ?2 WHERE id = ?1", lehrkraft,
                           passwortHash);
        transaktion.Bestaetige();
    }

    // Read without a transaction. The name is UNIQUE, so there is at most one row.
    std::optional<Lehrkraft> LehrkraftNamens(const std::string& name) override {
        Abfrage zeile = verbindung_.Frage(
            "SELECT id, name, passwort_hash FROM lehrkraft WHERE name = ?1", name);
        if (!zeile.Zeile()) {
            return std::nullopt;
        }
        return Lehrkraft{zeile.Zahl(0), zeile.Text(1), zeile.Text(2)};
    }

    void LegeSitzungAn(const std::string& tokenHash, std::int64_t lehrkraft,
                       std::int64_t ablauf) override {
        Transaktion transaktion(verbindung_);
        // The hash is bound as Bytes, just as the lookups bind it, so the stored value and the
        // searched value are both blobs and compare equal.
        verbindung_.Fuehre(
            "INSERT INTO sitzung (token_hash, lehrkraft, ablauf) VALUES (?1, ?2, ?3)",
            Bytes{tokenHash}, lehrkraft, ablauf);
        // Keeps this teacher's 20 sessions that expire last, counting the one just inserted.
        // Example: with 20 stored, inserting a 21st deletes the session with the earliest ablauf.
        // Other teachers' sessions are not touched.
        verbindung_.Fuehre("DELETE FROM sitzung WHERE lehrkraft = ?1 AND token_hash NOT IN "
                           "(SELECT token_hash FROM sitzung WHERE lehrkraft = ?1 "
                           "ORDER BY ablauf DESC LIMIT ?2)",
                           lehrkraft, sitzungenJeLehrkraft);
        transaktion.Bestaetige();
    }

    std::optional<std::int64_t> SitzungsLehrkraft(const std::string& tokenHash,
                                                  std::int64_t jetzt) override {
        // Expired sessions are ignored here, not deleted. ablauf must be strictly later than
        // jetzt, so a session whose ablauf equals jetzt already counts as expired.
        return verbindung_.ErsteZahl(
            "SELECT lehrkraft FROM sitzung WHERE token_hash = ?1 AND ablauf > ?2", Bytes{tokenHash},
            jetzt);
    }

    void LoescheSitzung(const std::string& tokenHash) override {
        Transaktion transaktion(verbindung_);
        // An unknown hash deletes nothing and raises no error.
        verbindung_.Fuehre("DELETE FROM sitzung WHERE token_hash = ?1", Bytes{tokenHash});
        transaktion.Bestaetige();
    }

    std::int64_t LegeKlasseAn(Klasse& klasse, std::vector<Schueler>& schueler) override {
        // The ids go to the caller only once all is stored.
        Klasse neu = klasse;
        // Works on copies so that a throw, such as from a duplicate zugang or two pupils of one
        // name in the class, leaves the caller's objects unchanged while Transaktion's destructor
        // rolls back.
        std::vector<Schueler> neue = schueler;
        Transaktion transaktion(verbindung_);
        // startStufe and nachFehlern are widened to 64 bits for binding, the bool becoming 0 or 1.
        neu.id = *verbindung_.ErsteZahl(
            "INSERT INTO klasse (lehrkraft, name, zugang, start_stufe, schwerpunkt, "
            "nach_fehlern) VALUES (?1, ?2, ?3, ?4, ?5, ?6) RETURNING id",
            neu.lehrkraft, neu.name, neu.zugang, std::int64_t{neu.startStufe}, neu.schwerpunkt,
            std::int64_t{neu.nachFehlern});
        for (Schueler& einer : neue) {
            einer.klasse = neu.id;
            einer.id = *verbindung_.ErsteZahl(
                "INSERT INTO schueler (klasse, name) VALUES (?1, ?2) RETURNING id", neu.id,
                einer.name);
        }
        transaktion.Bestaetige();
        // The ids reach the caller's objects only after the commit has succeeded.
        klasse = std::move(neu);
        schueler = std::move(neue);
        return klasse.id;
    }

    std::vector<Klasse> KlassenVon(std::int64_t lehrkraft) override {
        std::vector<Klasse> klassen;
        Abfrage zeile = verbindung_.Frage(
            std::string(klassenspalten) + "WHERE lehrkraft = ?1 ORDER BY id", lehrkraft);
        while (zeile.Zeile()) {
            klassen.push_back(KlasseAus(zeile));
        }
        return klassen;
    }

    std::optional<Klasse> KlasseMitId(std::int64_t klasse) override {
        Abfrage zeile = verbindung_.Frage(std::string(klassenspalten) + "WHERE id = ?1", klasse);
        if (!zeile.Zeile()) {
            return std::nullopt;
        }
        return KlasseAus(zeile);
    }

    std::optional<Klasse> KlasseMitZugang(const std::string& zugang) override {
        // zugang is UNIQUE, so at most one class matches.
        Abfrage zeile =
            verbindung_.Frage(std::string(klassenspalten) + "WHERE zugang = ?1", zugang);
        if (!zeile.Zeile()) {
            return std::nullopt;
        }
        return KlasseAus(zeile);
    }

    std::vector<Schueler> SchuelerDer(std::int64_t klasse) override {
        std::vector<Schueler> schueler;
        Abfrage zeile = verbindung_.Frage(
            "SELECT id, klasse, name FROM schueler WHERE klasse = ?1 ORDER BY id", klasse);
        while (zeile.Zeile()) {
            schueler.push_back(SchuelerAus(zeile));
        }
        return schueler;
    }

    void LoescheKlasse(std::int64_t klasse) override {
        Transaktion transaktion(verbindung_);
        // Deletes the class's pupils and, through them, their devices, plans and events by the
        // cascading foreign keys. This relies on foreign_keys = ON, which Verbindung sets on each
        // connection.
        verbindung_.Fuehre("DELETE FROM klasse WHERE id = ?1", klasse);
        transaktion.Bestaetige();
    }

    void LoescheSchueler(std::int64_t schueler) override {
        Transaktion transaktion(verbindung_);
        // Cascades to the pupil's devices, plan and events. The events hang on the (schueler,
        // klasse) key.
        verbindung_.Fuehre("DELETE FROM schueler WHERE id = ?1", schueler);
        transaktion.Bestaetige();
    }

    std::int64_t LegeGeraetAn(std::int64_t schueler, const std::string& tokenHash,
                              std::int64_t jetzt) override {
        Transaktion transaktion(verbindung_);
        // ?3 fills both seit and zuletzt, so a new device starts as seen at jetzt.
        const std::int64_t id =
            *verbindung_.ErsteZahl("INSERT INTO geraet (schueler, token_hash, seit, zuletzt) "
                                   "VALUES (?1, ?2, ?3, ?3) RETURNING id",
                                   schueler, Bytes{tokenHash}, jetzt);
        // Keeps the pupil's 16 devices seen most recently, with ties on zuletzt going to the
        // higher id. Example: with 16 stored, adding a 17th deletes the one with the smallest
        // zuletzt, or the lowest id among equal zuletzt.
        verbindung_.Fuehre("DELETE FROM geraet WHERE schueler = ?1 AND id NOT IN "
                           "(SELECT id FROM geraet WHERE schueler = ?1 "
                           "ORDER BY zuletzt DESC, id DESC LIMIT ?2)",
                           schueler, geraeteJeSchueler);
        transaktion.Bestaetige();
        return id;
    }

    std::optional<klassenraum::Geraetezugang>
    GeraetsSchueler(const std::string& tokenHash) override {
        // A locked device finds nothing, just like an unknown token. token_hash is UNIQUE, so at
        // most one row matches. Columns 3 and 4 carry the device's id and last contact after the
        // pupil's three.
        Abfrage zeile = verbindung_.Frage(
            "SELECT schueler.id, schueler.klasse, schueler.name, geraet.id, geraet.zuletzt "
            "FROM geraet JOIN schueler ON schueler.id = geraet.schueler "
            "WHERE geraet.token_hash = ?1 AND geraet.gesperrt = 0",
            Bytes{tokenHash});
        if (!zeile.Zeile()) {
            return std::nullopt;
        }
        return klassenraum::Geraetezugang{SchuelerAus(zeile), zeile.Zahl(3), zeile.Zahl(4)};
    }

    void NotiereKontakt(std::int64_t geraet, std::int64_t jetzt) override {
        Transaktion transaktion(verbindung_);
        // Example: with zuletzt 5000 and jetzt 4000, the max in kontaktSetzen leaves 5000.
        verbindung_.Fuehre(kontaktSetzen, geraet, jetzt);
        transaktion.Bestaetige();
    }

    std::vector<Geraet> GeraeteDer(std::int64_t schueler) override {
        std::vector<Geraet> geraete;
        Abfrage zeile =
            verbindung_.Frage("SELECT id, schueler, seit, zuletzt, gesperrt FROM geraet "
                              "WHERE schueler = ?1 ORDER BY id",
                              schueler);
        while (zeile.Zeile()) {
            // gesperrt is stored as an integer, and any nonzero value reads as true.
            geraete.push_back(Geraet{zeile.Zahl(0), zeile.Zahl(1), zeile.Zahl(2), zeile.Zahl(3),
                                     zeile.Zahl(4) != 0});
        }
        return geraete;
    }

    std::optional<Schueler> SchuelerDesGeraets(std::int64_t geraet) override {
        // Unlike GeraetsSchueler, this finds the pupil for a locked device too.
        Abfrage zeile = verbindung_.Frage("SELECT schueler.id, schueler.klasse, schueler.name "
                                          "FROM geraet JOIN schueler ON schueler.id = "
                                          "geraet.schueler WHERE geraet.id = ?1",
                                          geraet);
        if (!zeile.Zeile()) {
            return std::nullopt;
        }
        return SchuelerAus(zeile);
    }

    void SperreGeraet(std::int64_t geraet) override {
        Transaktion transaktion(verbindung_);
        // Locking keeps the row, so the device still shows in GeraeteDer and still counts toward
        // the 16 in LegeGeraetAn.
        verbindung_.Fuehre("UPDATE geraet SET gesperrt = 1 WHERE id = ?1", geraet);
        transaktion.Bestaetige();
    }

    std::vector<Einfuegung>
    SpeichereEreignisse(const std::vector<Einsendung>& einsendungen) override {
        std::vector<Einfuegung> ergebnisse;
        ergebnisse.reserve(einsendungen.size());
        // One transaction covers the whole batch. If any insert throws, for example when a pupil
        // and class do not match the foreign key, none of the batch is kept.
        Transaktion transaktion(verbindung_);
        for (const auto& [ereignis, plan, geraet] : einsendungen) {
            // The pupil and the class form one key, so that an event of a pupil under another
            // class is refused by the database itself.
            const std::int64_t neu = verbindung_.Fuehre(
                "INSERT INTO ereignis (id, schueler, klasse, empfangen, bericht) "
                "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (id) DO NOTHING",
                ereignis.id, ereignis.schueler, ereignis.klasse, ereignis.empfangen,
                ereignis.bericht);
            // Fuehre's result is nonzero only when a row was inserted. A known id inserts nothing,
            // so a report sent again neither counts as new nor replaces the stored plan.
            if (neu != 0) {
                verbindung_.Fuehre("INSERT INTO plan (schueler, plan) VALUES (?1, ?2) "
                                   "ON CONFLICT (schueler) DO UPDATE SET plan = excluded.plan",
                                   ereignis.schueler, plan);
            }
            // geraet 0 stands for no device. Otherwise the contact is noted even for a duplicate,
            // at the event's receipt time, and the max keeps the later value.
            if (geraet != 0) {
                verbindung_.Fuehre(kontaktSetzen, geraet, ereignis.empfangen);
            }
            // One result per submission, in the order of einsendungen.
            ergebnisse.push_back(neu != 0 ? Einfuegung::Neu : Einfuegung::Doppelt);
        }
        transaktion.Bestaetige();
        return ergebnisse;
    }

    std::vector<Ereignis> EreignisseDer(std::int64_t klasse, std::int64_t seit) override {
        std::vector<Ereignis> ereignisse;
        // Returns events received at seit or later, ordered by nr, the order of receipt, rather
        // than by empfangen.
        Abfrage zeile =
            verbindung_.Frage("SELECT id, schueler, klasse, empfangen, bericht FROM ereignis "
                              "WHERE klasse = ?1 AND empfangen >= ?2 ORDER BY nr",
                              klasse, seit);
        while (zeile.Zeile()) {
            ereignisse.push_back(Ereignis{zeile.Text(0), zeile.Zahl(1), zeile.Zahl(2),
                                          zeile.Zahl(3), zeile.Text(4)});
        }
        return ereignisse;
    }

    std::string PlanVon(std::int64_t schueler) override {
        Abfrage zeile = verbindung_.Frage("SELECT plan FROM plan WHERE schueler = ?1", schueler);
        // A pupil without a stored plan gets an empty string.
        return zeile.Zeile() ? zeile.Text(0) : std::string();
    }

    std::int64_t LoescheEreignisseVor(std::int64_t grenze) override {
        Transaktion transaktion(verbindung_);
        // Filters on receipt time only; plans, pupils and devices stay. Returns the number of
        // deleted events.
        const std::int64_t geloescht =
            verbindung_.Fuehre("DELETE FROM ereignis WHERE empfangen < ?1", grenze);
        transaktion.Bestaetige();
        return geloescht;
    }

private:
    // Owns the connection and its cache of prepared statements, and is used by every method above.
    Verbindung verbindung_;
};

} // namespace

std::unique_ptr<klassenraum::Speicher> OeffneSqliteSpeicher(const std::filesystem::path& ordner) {
    // The file is checked and made first, because Verbindung opens it without creating it.
    return std::make_unique<SqliteSpeicher>(sqlitespeicher::BereiteDatenbankdatei(ordner));
}

std::pair<std::unique_ptr<klassenraum::Speicher>, std::unique_ptr<klassenraum::Speicher>>
OeffneSqliteSpeicherZweimal(const std::filesystem::path& ordner) {
    // The file is prepared once, before either store opens, so no check closes a descriptor while
    // a store holds locks. If the second store throws, erster closes the first one as it goes out
    // of scope.
    const auto datei = sqlitespeicher::BereiteDatenbankdatei(ordner);
    auto erster = std::make_unique<SqliteSpeicher>(datei);
    return {std::move(erster), std::make_unique<SqliteSpeicher>(datei)};
}

} // namespace minurix

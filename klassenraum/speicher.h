// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace minurix::klassenraum {

// The database cannot take the write now: it is locked by another writer or the disk is full.
// The request is answered so that the page sends it again later; nothing was stored.
class SpeicherBelegt : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Any other fault of the database; nothing of the failed call was stored.
class SpeicherFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Lehrkraft {
    std::int64_t id = 0;
    std::string name;
    std::string passwortHash; // argon2id, as libsodium writes it
};

struct Klasse {
    std::int64_t id = 0;
    std::int64_t lehrkraft = 0;
    std::string name;
    std::string zugang; // the random part of the class link
    std::int32_t startStufe = 1;
    std::string schwerpunkt; // the kinds to practise, as the link's words give them
    bool nachFehlern = true;
};

struct Schueler {
    std::int64_t id = 0;
    std::int64_t klasse = 0;
    std::string name;
};

struct Geraet {
    std::int64_t id = 0;
    std::int64_t schueler = 0;
    std::int64_t seit = 0;    // ms since the epoch, UTC
    std::int64_t zuletzt = 0; // the last contact
    bool gesperrt = false;
};

// One exercise as it was accepted: the report's text as the page sent it, with what the core made
// of it, so that the overview and the live view read it back without the page.
struct Ereignis {
    std::string id; // the page's id of the report: a report sent again is stored once
    std::int64_t schueler = 0;
    std::int64_t klasse = 0;
    std::int64_t empfangen = 0; // ms since the epoch, the server's clock
    std::string bericht;        // the report as JSON
};

// A device that is not revoked, as a request shows it.
struct Geraetezugang {
    Schueler schueler;
    std::int64_t geraet = 0;
    std::int64_t zuletzt = 0; // the last contact noted
};

// One report to store: the event, the pupil's plan after it, and the device it came by, whose
// last contact becomes the event's time; 0 for none.
struct Einsendung {
    Ereignis ereignis;
    std::string plan;
    std::int64_t geraet = 0;
};

enum class Einfuegung : std::uint8_t {
    Neu,
    Doppelt, // an event of this id was stored before; nothing changed
};

// Everything the class server keeps, behind one narrow interface so that each database is one
// implementation of it. Every call is a transaction of its own that is durable when it returns.
// Tokens are never stored as they are, only their hash, so that a copy of the database opens
// no session and no device.
class Speicher {
public:
    virtual ~Speicher() = default;

    // A teacher of that name exists already: nothing changes and the answer is empty.
    virtual std::optional<std::int64_t> LegeLehrkraftAn(const std::string& name,
                                                        const std::string& passwortHash) = 0;
    virtual void SetzePasswort(std::int64_t lehrkraft, const std::string& passwortHash) = 0;
    [[nodiscard]] virtual std::optional<Lehrkraft> LehrkraftNamens(const std::string& name) = 0;

    virtual void LegeSitzungAn(const std::string& tokenHash, std::int64_t lehrkraft,
                               std::int64_t ablauf) = 0;
    // The teacher of a session that has not expired at jetzt.
    [[nodiscard]] virtual std::optional<std::int64_t>
    SitzungsLehrkraft(const std::string& tokenHash, std::int64_t jetzt) = 0;
    virtual void LoescheSitzung(const std::string& tokenHash) = 0;

    // The class with its pupils, in the order of the names; fills in the ids.
    virtual std::int64_t LegeKlasseAn(Klasse& klasse, std::vector<Schueler>& schueler) = 0;
    [[nodiscard]] virtual std::vector<Klasse> KlassenVon(std::int64_t lehrkraft) = 0;
    [[nodiscard]] virtual std::optional<Klasse> KlasseMitId(std::int64_t klasse) = 0;
    [[nodiscard]] virtual std::optional<Klasse> KlasseMitZugang(const std::string& zugang) = 0;
    [[nodiscard]] virtual std::vector<Schueler> SchuelerDer(std::int64_t klasse) = 0;
    // Everything of the class goes: its pupils, their devices, events and plans.
    virtual void LoescheKlasse(std::int64_t klasse) = 0;
    // Everything of the pupil goes: her devices, events and plan.
    virtual void LoescheSchueler(std::int64_t schueler) = 0;

    virtual std::int64_t LegeGeraetAn(std::int64_t schueler, const std::string& tokenHash,
                                      std::int64_t jetzt) = 0;
    // Only reads: a contact is noted with the device's reports, or by NotiereKontakt.
    [[nodiscard]] virtual std::optional<Geraetezugang>
    GeraetsSchueler(const std::string& tokenHash) = 0;
    virtual void NotiereKontakt(std::int64_t geraet, std::int64_t jetzt) = 0;
    [[nodiscard]] virtual std::vector<Geraet> GeraeteDer(std::int64_t schueler) = 0;
    [[nodiscard]] virtual std::optional<Schueler> SchuelerDesGeraets(std::int64_t geraet) = 0;
    virtual void SperreGeraet(std::int64_t geraet) = 0;

    // Stores the events, each with the pupil's plan after it, in one transaction, so that many
    // reports share one sync; one outcome per event, in order. An event whose id is stored
    // already, or came earlier in the same call, changes nothing, the plan included; the
    // device's contact is noted all the same. A fault refuses them all.
    virtual std::vector<Einfuegung>
    SpeichereEreignisse(const std::vector<Einsendung>& einsendungen) = 0;
    Einfuegung SpeichereEreignis(const Ereignis& ereignis, const std::string& plan) {
        return SpeichereEreignisse({Einsendung{ereignis, plan, 0}}).front();
    }
    // The class's events received at or after seit, in the order they were received.
    [[nodiscard]] virtual std::vector<Ereignis> EreignisseDer(std::int64_t klasse,
                                                              std::int64_t seit) = 0;
    [[nodiscard]] virtual std::string PlanVon(std::int64_t schueler) = 0;

    // Deletes every event received before grenze; gives how many went.
    virtual std::int64_t LoescheEreignisseVor(std::int64_t grenze) = 0;
};

} // namespace minurix::klassenraum

// SPDX-License-Identifier: GPL-3.0-or-later
#include "livehub.h"

#include "klassenraum/berichtleser.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace minurix::klassenserver {

namespace {

// A server-sent event: the art goes on the event line, the JSON on the data line, and a blank line
// ends the event.
std::string Ereignistext(const std::string& art, const std::string& json) {
    return "event: " + art + "\ndata: " + json + "\n\n";
}

} // namespace

LiveHub::LiveHub(klassenraum::Speicher& speicher, std::function<std::int64_t()> uhr,
                 std::function<std::int64_t()> loeschgrenze)
    : speicher_(speicher), uhr_(std::move(uhr)), loeschgrenze_(std::move(loeschgrenze)) {}

// operator[] creates an empty room the first time a class is named.
LiveHub::Klassenraum& LiveHub::Raum(std::int64_t klasse) {
    return raeume_[klasse];
}

// Built lazily from the pupils and the stored events newer than loeschgrenze, and kept until
// LiesNeu, VergissAlle or Entferne resets it.
klassenraum::Lehrstunde& LiveHub::Lehrstunde(std::int64_t klasse, Klassenraum& raum) {
    if (raum.lehrstunde) {
        return *raum.lehrstunde;
    }
    auto& stunde = raum.lehrstunde.emplace(speicher_.SchuelerDer(klasse));
    raum.gelesen.clear();
    // The stored events were each checked when they came; read back, they give the same.
    for (const auto& ereignis : speicher_.EreignisseDer(klasse, loeschgrenze_())) {
        // An event still in flight that is already stored is noted in gelesen, so that Nimm does
        // not count it a second time when it arrives.
        if (raum.unterwegs.contains(ereignis.id)) {
            raum.gelesen.insert(ereignis.id);
        }
        const auto gelesen = klassenraum::LiesBericht(ereignis.bericht);
        const auto* bericht = std::get_if<klassenraum::Aufgabenbericht>(&gelesen);
        // Stored reports that can no longer be read, or that fail PruefeBericht, are skipped and
        // do not stop the rebuild.
        if (bericht == nullptr) {
            continue;
        }
        const auto geprueft = klassenraum::PruefeBericht(*bericht);
        if (const auto* folge = std::get_if<klassenraum::Urteilsfolge>(&geprueft)) {
            stunde.Nimm(ereignis.schueler, *folge, bericht->plan, ereignis.empfangen);
        }
    }
    return stunde;
}

void LiveHub::Erwarte(std::int64_t klasse, const std::string& id) {
    // The counter is per id, so two Erwarte calls for the same id need two Angekommen calls to
    // clear it.
    ++Raum(klasse).unterwegs[id];
}

void LiveHub::Nimm(std::int64_t klasse, std::int64_t schueler, const std::string& id,
                   const klassenraum::Urteilsfolge& folge, const std::string& plan,
                   std::int64_t zeitpunkt) {
    // find and not Raum: a report for a class without a room must not create one.
    const auto gefunden = raeume_.find(klasse);
    if (gefunden == raeume_.end()) {
        return; // the class was deleted meanwhile
    }
    auto& raum = gefunden->second;
    // Read now, the rows have the report already.
    auto& stunde = Lehrstunde(klasse, raum);
    // If the rebuild just read this report from the store, it is taken once and no change is sent.
    const bool gelesen = raum.gelesen.erase(id) > 0;
    Angekommen(raum, id);
    if (!gelesen) {
        stunde.Nimm(schueler, folge, plan, zeitpunkt);
        SendeAenderungen(klasse, raum);
    }
}

void LiveHub::NichtGenommen(std::int64_t klasse, const std::string& id) {
    if (const auto gefunden = raeume_.find(klasse); gefunden != raeume_.end()) {
        Angekommen(gefunden->second, id);
    }
}

void LiveHub::Angekommen(Klassenraum& raum, const std::string& id) {
    const auto gefunden = raum.unterwegs.find(id);
    // Only when the last expected copy has arrived are the id's counter and its gelesen mark both
    // removed.
    if (gefunden != raum.unterwegs.end() && --gefunden->second == 0) {
        raum.unterwegs.erase(gefunden);
        raum.gelesen.erase(id);
    }
}

void LiveHub::Kontakt(std::int64_t klasse, std::int64_t schueler, std::int64_t zeitpunkt) {
    // Unlike Nimm, this goes through Raum, so contact from a pupil creates the class's room.
    auto& raum = Raum(klasse);
    Lehrstunde(klasse, raum).Kontakt(schueler, zeitpunkt);
    SendeAenderungen(klasse, raum);
}

int LiveHub::OffeneStroeme(std::int64_t lehrkraft) {
    int offen = 0;
    for (auto& [klasse, raum] : raeume_) {
        // Dead or closed streams are dropped before counting, so a closed view frees its place
        // without any Takt.
        std::erase_if(raum.abonnenten, [](const Abonnent& abonnent) {
            const auto strom = abonnent.strom.lock();
            return !strom || !strom->Offen();
        });
        offen += static_cast<int>(std::count_if(
            raum.abonnenten.begin(), raum.abonnenten.end(),
            [lehrkraft](const Abonnent& abonnent) { return abonnent.lehrkraft == lehrkraft; }));
    }
    return offen;
}

void LiveHub::Oeffne(std::int64_t klasse, std::int64_t lehrkraft, std::shared_ptr<Strom> strom) {
    auto& raum = Raum(klasse);
    // The full table is sent before the stream joins the subscribers, so it has every row before
    // any zeile update arrives.
    strom->Sende(Ereignistext("klasse", AlleZeilen(klasse, raum)));
    raum.abonnenten.push_back({strom, lehrkraft});
}

std::string LiveHub::AlleZeilen(std::int64_t klasse, Klassenraum& raum) {
    std::string alle = "[";
    for (const auto& zeile : Lehrstunde(klasse, raum).Zeilen(uhr_())) {
        auto json = klassenraum::ZeileAlsJson(zeile);
        if (alle.size() > 1) {
            alle += ',';
        }
        alle += json;
        // Each row sent is recorded as the baseline against which SendeAenderungen finds changed
        // rows.
        raum.gesendet[zeile.schueler] = std::move(json);
    }
    return alle + "]";
}

void LiveHub::SendeAenderungen(std::int64_t klasse, Klassenraum& raum) {
    if (raum.abonnenten.empty()) {
        return;
    }
    for (const auto& zeile : Lehrstunde(klasse, raum).Zeilen(uhr_())) {
        auto json = klassenraum::ZeileAlsJson(zeile);
        // A pupil not yet sent gets an empty string here, which never equals a row, so the row
        // goes out.
        auto& alt = raum.gesendet[zeile.schueler];
        if (alt != json) {
            Verteile(raum, Ereignistext("zeile", json));
            alt = std::move(json);
        }
    }
}

void LiveHub::SendeAlle(std::int64_t klasse, Klassenraum& raum) {
    if (raum.abonnenten.empty()) {
        return;
    }
    // The baseline is cleared first, then AlleZeilen fills it again from the rows it sends.
    raum.gesendet.clear();
    Verteile(raum, Ereignistext("klasse", AlleZeilen(klasse, raum)));
}

void LiveHub::Verteile(Klassenraum& raum, const std::string& text) {
    // One pass both drops streams that are gone or closed and sends the text to the others.
    std::erase_if(raum.abonnenten, [&text](const Abonnent& abonnent) {
        const auto strom = abonnent.strom.lock();
        if (!strom || !strom->Offen()) {
            return true;
        }
        strom->Sende(text);
        return false;
    });
}

void LiveHub::LiesNeu(std::int64_t klasse) {
    auto& raum = Raum(klasse);
    // After the reset the next use rebuilds the state from the store.
    raum.lehrstunde.reset();
    SendeAlle(klasse, raum);
}

void LiveHub::Entferne(std::int64_t klasse) {
    const auto gefunden = raeume_.find(klasse);
    if (gefunden == raeume_.end()) {
        return;
    }
    for (const auto& abonnent : gefunden->second.abonnenten) {
        if (const auto strom = abonnent.strom.lock()) {
            // Streams still held are closed before the room goes, so no teacher's view stays open
            // for a deleted class.
            strom->Schliesse();
        }
    }
    raeume_.erase(gefunden);
}

void LiveHub::VergissAlle() {
    for (auto& [klasse, raum] : raeume_) {
        raum.lehrstunde.reset();
        SendeAlle(klasse, raum);
    }
}

void LiveHub::Takt() {
    for (auto& [klasse, raum] : raeume_) {
        // ": \n\n" is an SSE comment that clients ignore; it also clears out closed streams, and
        // SendeAenderungen then sends rows whose JSON has changed as uhr_ advanced.
        Verteile(raum, ": \n\n");
        SendeAenderungen(klasse, raum);
    }
}

} // namespace minurix::klassenserver

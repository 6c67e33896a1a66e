// SPDX-License-Identifier: GPL-3.0-or-later
#include "klassenmeldung.h"

#include "spiel/spielleitung.h"

#include <algorithm>
#include <utility>

namespace minurix {

namespace {

// The text cut to the server's bound between two characters, never inside one's UTF-8 bytes.
std::string Gekuerzt(std::string_view text) {
    if (text.size() <= klassenraum::laengsteEingabe) {
        return std::string(text);
    }
    std::size_t ende = klassenraum::laengsteEingabe;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so stepping back past them lands on a
    // character's first byte, and the cut keeps only what lies before it; with a bound of 5 and a
    // two-byte character at bytes 4 and 5, ende falls to 4.
    while (ende > 0 && (static_cast<unsigned char>(text[ende]) & 0xC0U) == 0x80U) {
        --ende;
    }
    return std::string(text.substr(0, ende));
}

} // namespace

// Any report still open is replaced without being queued, so only Vorbei moves a report into
// fertig_.
void Klassenmeldung::Gestellt(const Spielleitung& spiel, std::int64_t jetzt, std::string beginn) {
    klassenraum::Aufgabenbericht bericht;
    bericht.aufgabe = spiel.AktuelleAufgabe();
    bericht.stufe = spiel.Stand().stufe;
    bericht.punkte = spiel.Stand().punkte;
    const Vorhaben& vorhaben = spiel.AktuellesVorhaben();
    bericht.anlass = vorhaben.anlass;
    // Only practice records its kind; for any other reason, art keeps its default.
    if (vorhaben.anlass == Anlass::Uebung) {
        bericht.art = vorhaben.art;
    }
    bericht.beginn = std::move(beginn);
    offen_ = std::move(bericht);
    gestellt_ = jetzt;
}

void Klassenmeldung::Versuch(std::string_view getippt, std::int64_t jetzt) {
    // An attempt with no open exercise is dropped, and its time counts from Gestellt, held between
    // 0 and the server's longest time.
    if (offen_) {
        offen_->versuche.push_back(
            {Gekuerzt(getippt),
             std::clamp<std::int64_t>(jetzt - gestellt_, 0, klassenraum::laengsteBedenkzeit)});
    }
}

void Klassenmeldung::Vorbei(std::string plan) {
    if (offen_ && !offen_->versuche.empty()) {
        offen_->plan = std::move(plan);
        fertig_.push_back(std::move(*offen_));
    }
    // Reset in every case, so that attempts arriving after this are dropped until the next
    // Gestellt.
    offen_.reset();
}

// Reports leave in the order they were finished, and each is given its id only when it is taken.
std::optional<std::string> Klassenmeldung::Naechste(std::string id) {
    if (fertig_.empty()) {
        return std::nullopt;
    }
    klassenraum::Aufgabenbericht bericht = std::move(fertig_.front());
    fertig_.pop_front();
    bericht.id = std::move(id);
    return klassenraum::BerichtAlsJson(bericht);
}

} // namespace minurix

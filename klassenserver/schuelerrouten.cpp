// SPDX-License-Identifier: GPL-3.0-or-later
#include "schuelerrouten.h"

#include "geheimnis.h"
#include "jsonwerte.h"
#include "klassenansicht.h"

#include "klassenraum/aufgabenbericht.h"
#include "klassenraum/berichtleser.h"
#include "klassenraum/berichtpruefung.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <variant>

namespace minurix::klassenserver {

namespace http = boost::beast::http;
using nlohmann::json;

namespace {

// A pupil may pick her name on this many devices; a revoked one still counts, until the
// teacher deletes the pupil.
constexpr std::size_t kGeraeteJeSchueler = 20;

std::optional<klassenraum::Klasse> KlasseDesLinks(Dienste& dienste, const std::string& zugang) {
    // The link's part is 16 random bytes in base64url: 22 characters.
    if (zugang.size() > 64) {
        return std::nullopt;
    }
    return dienste.speicher.KlasseMitZugang(zugang);
}

Antwort LinkFehlt() {
    return FehlerAntwort(http::status::not_found, "Diesen Klassenlink gibt es nicht.");
}

struct Geraet {
    klassenraum::Schueler schueler;
    klassenraum::Klasse klasse;
};

// The pupil of the request's device token, its contact noted; 401 for a token that is
// unknown or revoked.
std::variant<Geraet, Antwort> Schueler(Dienste& dienste, const Anfrage& anfrage) {
    constexpr std::string_view kArt = "Bearer ";
    const std::string_view wert = Kopffeld(anfrage, "Authorization");
    const auto jetzt = dienste.uhr();
    const auto schueler =
        wert.starts_with(kArt) && wert.size() <= 200
            ? dienste.speicher.GeraetsSchueler(TokenHash(wert.substr(kArt.size())), jetzt)
            : std::nullopt;
    const auto klasse = schueler ? dienste.speicher.KlasseMitId(schueler->klasse) : std::nullopt;
    if (!klasse) {
        return FehlerAntwort(http::status::unauthorized,
                             "Dieses Gerät ist nicht oder nicht mehr angemeldet.");
    }
    return Geraet{*schueler, *klasse};
}

} // namespace

Antwort ZugangZeigen(Dienste& dienste, const Anfrage&, const Pfadteile& teile) {
    const auto klasse = KlasseDesLinks(dienste, teile[0]);
    if (!klasse) {
        return LinkFehlt();
    }
    auto namen = json::array();
    for (const auto& schueler : dienste.speicher.SchuelerDer(klasse->id)) {
        namen.push_back({{"id", schueler.id}, {"name", schueler.name}});
    }
    return JsonAntwort({{"klasse", klasse->name},
                        {"namen", std::move(namen)},
                        {"startStufe", klasse->startStufe},
                        {"schwerpunkt", SchwerpunktAlsListe(klasse->schwerpunkt)},
                        {"nachFehlern", klasse->nachFehlern}});
}

Antwort NamenWaehlen(Dienste& dienste, const Anfrage& anfrage, const Pfadteile& teile) {
    const auto klasse = KlasseDesLinks(dienste, teile[0]);
    if (!klasse) {
        return LinkFehlt();
    }
    auto gelesen = LiesObjekt(anfrage);
    if (auto* fehler = std::get_if<Antwort>(&gelesen)) {
        return std::move(*fehler);
    }
    auto id = ZahlFeld(std::get<json>(gelesen), "schueler");
    if (auto* fehler = std::get_if<Antwort>(&id)) {
        return std::move(*fehler);
    }
    const auto alle = dienste.speicher.SchuelerDer(klasse->id);
    const auto gewaehlt =
        std::find_if(alle.begin(), alle.end(), [&](const klassenraum::Schueler& schueler) {
            return schueler.id == std::get<std::int64_t>(id);
        });
    if (gewaehlt == alle.end()) {
        return FehlerAntwort(http::status::not_found, "Diesen Namen gibt es in der Klasse nicht.");
    }
    if (dienste.speicher.GeraeteDer(gewaehlt->id).size() >= kGeraeteJeSchueler) {
        return FehlerAntwort(http::status::conflict,
                             "Mit diesem Namen sind schon zu viele Geräte angemeldet. Bitte "
                             "sprich mit deiner Lehrkraft.");
    }
    const auto token = ZufallsToken(32);
    dienste.speicher.LegeGeraetAn(gewaehlt->id, TokenHash(token), dienste.uhr());
    return JsonAntwort({{"token", token}, {"name", gewaehlt->name}}, http::status::created);
}

Antwort Ich(Dienste& dienste, const Anfrage& anfrage, const Pfadteile&) {
    auto geraet = Schueler(dienste, anfrage);
    if (auto* fehler = std::get_if<Antwort>(&geraet)) {
        return std::move(*fehler);
    }
    const auto& [schueler, klasse] = std::get<Geraet>(geraet);
    dienste.live.Kontakt(klasse.id, schueler.id, dienste.uhr());
    return JsonAntwort({{"name", schueler.name},
                        {"klasse", klasse.name},
                        {"startStufe", klasse.startStufe},
                        {"schwerpunkt", SchwerpunktAlsListe(klasse.schwerpunkt)},
                        {"nachFehlern", klasse.nachFehlern},
                        {"plan", dienste.speicher.PlanVon(schueler.id)}});
}

Antwort BerichteNehmen(Dienste& dienste, const Anfrage& anfrage, const Pfadteile&) {
    auto geraet = Schueler(dienste, anfrage);
    if (auto* fehler = std::get_if<Antwort>(&geraet)) {
        return std::move(*fehler);
    }
    const auto& [schueler, klasse] = std::get<Geraet>(geraet);
    auto gelesen = klassenraum::LiesBerichte(anfrage.nachricht.body());
    if (auto* grund = std::get_if<std::string>(&gelesen)) {
        return FehlerAntwort(http::status::bad_request, *grund);
    }
    // The rows are read from the stored events before this request's are stored.
    dienste.live.Bereite(klasse.id);
    const auto jetzt = dienste.uhr();
    auto ergebnisse = json::array();
    for (const auto& bericht : std::get<std::vector<klassenraum::Aufgabenbericht>>(gelesen)) {
        const auto geprueft = klassenraum::PruefeBericht(bericht);
        if (const auto* grund = std::get_if<std::string>(&geprueft)) {
            // The reason names the rule broken, never what was typed: that is the pupil's.
            std::fprintf(stderr, "minurix-klassenraum: Klasse %lld, Bericht %s abgelehnt: %s\n",
                         static_cast<long long>(klasse.id), bericht.id.c_str(), grund->c_str());
            ergebnisse.push_back({{"id", bericht.id}, {"status", "abgelehnt"}, {"grund", *grund}});
            continue;
        }
        const klassenraum::Ereignis ereignis{bericht.id, schueler.id, klasse.id, jetzt,
                                             klassenraum::BerichtAlsJson(bericht)};
        if (dienste.speicher.SpeichereEreignis(ereignis, bericht.plan) ==
            klassenraum::Einfuegung::Doppelt) {
            ergebnisse.push_back({{"id", bericht.id}, {"status", "doppelt"}});
            continue;
        }
        dienste.live.Nimm(klasse.id, schueler.id, std::get<klassenraum::Urteilsfolge>(geprueft),
                          bericht.plan, jetzt);
        ergebnisse.push_back({{"id", bericht.id}, {"status", "gespeichert"}});
    }
    dienste.live.Kontakt(klasse.id, schueler.id, jetzt);
    return JsonAntwort({{"ergebnisse", std::move(ergebnisse)}});
}

} // namespace minurix::klassenserver

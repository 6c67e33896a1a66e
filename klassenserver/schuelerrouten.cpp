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
#include <memory>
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

// Outside its reports a device's contact is written at most once a minute, so that a request is
// no write of its own; the live view's "online" is kept in memory to the millisecond.
constexpr std::int64_t kKontaktAbstandMs = 60'000;

struct Geraet {
    klassenraum::Geraetezugang zugang;
    klassenraum::Klasse klasse;
};

// The device of the request's token with its pupil; 401 for a token that is unknown or revoked.
std::variant<Geraet, Antwort> Schueler(Dienste& dienste, const Anfrage& anfrage) {
    constexpr std::string_view kArt = "Bearer ";
    const std::string_view wert = Kopffeld(anfrage, "Authorization");
    const auto zugang = wert.starts_with(kArt) && wert.size() <= 200
                            ? dienste.speicher.GeraetsSchueler(TokenHash(wert.substr(kArt.size())))
                            : std::nullopt;
    const auto klasse =
        zugang ? dienste.speicher.KlasseMitId(zugang->schueler.klasse) : std::nullopt;
    if (!klasse) {
        return FehlerAntwort(http::status::unauthorized,
                             "Dieses Gerät ist nicht oder nicht mehr angemeldet.");
    }
    return Geraet{*zugang, *klasse};
}

void NotiereKontakt(Dienste& dienste, const Geraet& geraet, std::int64_t jetzt) {
    if (jetzt - geraet.zugang.zuletzt >= kKontaktAbstandMs) {
        dienste.speicher.NotiereKontakt(geraet.zugang.geraet, jetzt);
    }
    dienste.live.Kontakt(geraet.klasse.id, geraet.zugang.schueler.id, jetzt);
}

// A request's reports on their way to the disk, with what their answer needs once they are.
struct Unterwegs {
    struct Bericht {
        std::size_t stelle = 0; // in ergebnisse
        std::string id;
        klassenraum::Urteilsfolge folge;
        std::string plan;
    };
    std::int64_t klasse = 0;
    std::int64_t schueler = 0;
    std::int64_t zeitpunkt = 0;
    json ergebnisse = json::array(); // the refused reports' answers are in place already
    std::vector<Bericht> berichte;
};

// Only a report stored as new goes to the live view; a fault refused the request's reports all,
// and the page sends them again.
Antwort Gespeichert(Dienste& dienste, Unterwegs& unterwegs, Berichtschreiber::Ergebnis ergebnis) {
    if (const auto* fehler = std::get_if<std::exception_ptr>(&ergebnis)) {
        for (const auto& bericht : unterwegs.berichte) {
            dienste.live.NichtGenommen(unterwegs.klasse, bericht.id);
        }
        return AntwortAufFehler(*fehler);
    }
    const auto& einfuegungen = std::get<std::vector<klassenraum::Einfuegung>>(ergebnis);
    for (std::size_t i = 0; i < unterwegs.berichte.size(); ++i) {
        const auto& bericht = unterwegs.berichte[i];
        const bool neu = einfuegungen[i] == klassenraum::Einfuegung::Neu;
        if (neu) {
            dienste.live.Nimm(unterwegs.klasse, unterwegs.schueler, bericht.id, bericht.folge,
                              bericht.plan, unterwegs.zeitpunkt);
        } else {
            dienste.live.NichtGenommen(unterwegs.klasse, bericht.id);
        }
        unterwegs.ergebnisse[bericht.stelle] = {{"id", bericht.id},
                                                {"status", neu ? "gespeichert" : "doppelt"}};
    }
    dienste.live.Kontakt(unterwegs.klasse, unterwegs.schueler, unterwegs.zeitpunkt);
    return JsonAntwort({{"ergebnisse", std::move(unterwegs.ergebnisse)}});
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
    auto gefunden = Schueler(dienste, anfrage);
    if (auto* fehler = std::get_if<Antwort>(&gefunden)) {
        return std::move(*fehler);
    }
    const auto& geraet = std::get<Geraet>(gefunden);
    const auto& klasse = geraet.klasse;
    NotiereKontakt(dienste, geraet, dienste.uhr());
    return JsonAntwort({{"name", geraet.zugang.schueler.name},
                        {"klasse", klasse.name},
                        {"startStufe", klasse.startStufe},
                        {"schwerpunkt", SchwerpunktAlsListe(klasse.schwerpunkt)},
                        {"nachFehlern", klasse.nachFehlern},
                        {"plan", dienste.speicher.PlanVon(geraet.zugang.schueler.id)}});
}

// The answer waits until the reports are on the disk: an acknowledged report is never lost.
Antwort BerichteNehmen(Dienste& dienste, const Anfrage& anfrage, const Pfadteile&) {
    auto gefunden = Schueler(dienste, anfrage);
    if (auto* fehler = std::get_if<Antwort>(&gefunden)) {
        return std::move(*fehler);
    }
    const auto& geraet = std::get<Geraet>(gefunden);
    auto gelesen = klassenraum::LiesBerichte(anfrage.nachricht.body());
    if (auto* grund = std::get_if<std::string>(&gelesen)) {
        return FehlerAntwort(http::status::bad_request, *grund);
    }
    auto unterwegs = std::make_shared<Unterwegs>();
    unterwegs->klasse = geraet.klasse.id;
    unterwegs->schueler = geraet.zugang.schueler.id;
    unterwegs->zeitpunkt = dienste.uhr();
    std::vector<klassenraum::Einsendung> einsendungen;
    for (const auto& bericht : std::get<std::vector<klassenraum::Aufgabenbericht>>(gelesen)) {
        auto geprueft = klassenraum::PruefeBericht(bericht);
        if (const auto* grund = std::get_if<std::string>(&geprueft)) {
            // The reason names the rule broken, never what was typed: that is the pupil's.
            std::fprintf(stderr, "minurix-klassenraum: Klasse %lld, Bericht %s abgelehnt: %s\n",
                         static_cast<long long>(unterwegs->klasse), bericht.id.c_str(),
                         grund->c_str());
            unterwegs->ergebnisse.push_back(
                {{"id", bericht.id}, {"status", "abgelehnt"}, {"grund", *grund}});
            continue;
        }
        einsendungen.push_back(klassenraum::Einsendung{
            klassenraum::Ereignis{bericht.id, unterwegs->schueler, unterwegs->klasse,
                                  unterwegs->zeitpunkt, klassenraum::BerichtAlsJson(bericht)},
            bericht.plan, geraet.zugang.geraet});
        unterwegs->berichte.push_back(Unterwegs::Bericht{
            unterwegs->ergebnisse.size(), bericht.id,
            std::move(std::get<klassenraum::Urteilsfolge>(geprueft)), bericht.plan});
        unterwegs->ergebnisse.push_back(nullptr);
        dienste.live.Erwarte(unterwegs->klasse, bericht.id);
    }
    if (einsendungen.empty()) {
        NotiereKontakt(dienste, geraet, unterwegs->zeitpunkt);
        return JsonAntwort({{"ergebnisse", std::move(unterwegs->ergebnisse)}});
    }
    Antwort antwort;
    antwort.spaeter = [&dienste, unterwegs,
                       einsendungen = std::move(einsendungen)](Beantworter beantworte) mutable {
        dienste.berichte.Speichere(
            std::move(einsendungen),
            [&dienste, unterwegs, beantworte](Berichtschreiber::Ergebnis ergebnis) {
                Antwort fertig;
                try {
                    fertig = Gespeichert(dienste, *unterwegs, std::move(ergebnis));
                } catch (const std::exception&) {
                    // The live view could not be read: stored, the reports are taken when the
                    // page sends them again.
                    fertig = AntwortAufFehler(std::current_exception());
                }
                beantworte(std::move(fertig));
            });
    };
    return antwort;
}

} // namespace minurix::klassenserver

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lehrkraftrouten.h"

#include "geheimnis.h"
#include "jsonwerte.h"
#include "klassenansicht.h"

#include "klassenraum/namensliste.h"

#include <boost/asio/post.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

namespace minurix::klassenserver {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using nlohmann::json;

namespace {

// Sitzungstoken looks for this exact name, and Cookie writes it.
constexpr std::string_view kCookie = "minurix_sitzung";
// Checked in KlasseAnlegen just before a class is stored; reaching it gives 409.
constexpr std::size_t kKlassenJeLehrkraft = 200;

Antwort NichtGefunden() {
    return FehlerAntwort(http::status::not_found, "Diese Klasse gibt es nicht.");
}

// The session's token from the Cookie header, empty without one.
std::string Sitzungstoken(const Anfrage& anfrage) {
    // The header splits at ';' into pairs; the first pair named exactly minurix_sitzung wins.
    std::string_view rest = Kopffeld(anfrage, "Cookie");
    while (!rest.empty()) {
        const auto ende = rest.find(';');
        auto paar = rest.substr(0, ende);
        rest = ende == std::string_view::npos ? std::string_view{} : rest.substr(ende + 1);
        // Spaces after the separator are dropped, so "a=1; minurix_sitzung=abc" gives "abc".
        while (paar.starts_with(' ')) {
            paar.remove_prefix(1);
        }
        // The '=' must follow the name directly, so a cookie named minurix_sitzungX is not taken
        // for the session.
        if (paar.starts_with(kCookie) && paar.substr(kCookie.size()).starts_with('=')) {
            return std::string(paar.substr(kCookie.size() + 1));
        }
    }
    return {};
}

// An Origin, where the browser sends one, must be this server as the browser reached it.
bool VonDieserSeite(const Anfrage& anfrage) {
    // A request without Origin passes this check.
    std::string_view herkunft = Kopffeld(anfrage, "Origin");
    if (herkunft.empty()) {
        return true;
    }
    const auto schema = herkunft.find("://");
    if (schema == std::string_view::npos) {
        return false;
    }
    return herkunft.substr(schema + 3) == Kopffeld(anfrage, "Host");
}

Antwort FremdeSeite() {
    return FehlerAntwort(http::status::forbidden, "Die Anfrage kommt nicht von dieser Seite.");
}

// The client as nginx names it; a header from anyone else is not believed.
std::string Absender(const Anfrage& anfrage) {
    // X-Forwarded-For is read only for connections marked vomProxy; for every other one the peer
    // address counts.
    if (anfrage.vomProxy) {
        std::string_view weitergeleitet = Kopffeld(anfrage, "X-Forwarded-For");
        if (!weitergeleitet.empty()) {
            // nginx appends the address it saw last: the one it vouches for.
            const auto komma = weitergeleitet.rfind(',');
            auto letzte =
                komma == std::string_view::npos ? weitergeleitet : weitergeleitet.substr(komma + 1);
            while (letzte.starts_with(' ')) {
                letzte.remove_prefix(1);
            }
            // Cut to 64 bytes so that a long header cannot make a long throttle key.
            return std::string(letzte.substr(0, 64));
        }
    }
    return anfrage.gegenstelle;
}

bool UeberTls(const Anfrage& anfrage) {
    // Decides whether the cookie gets Secure, and only the proxy's word that the request came over
    // https counts.
    return anfrage.vomProxy && Kopffeld(anfrage, "X-Forwarded-Proto") == "https";
}

// The raw token is kept next to the teacher's id, because logout deletes by its hash and the
// protection check is derived from it.
struct Sitzung {
    std::int64_t lehrkraft = 0;
    std::string token;
};

// The teacher of the request's session; a request that changes something must also carry
// the session's protection token and come from this server's page.
std::variant<Sitzung, Antwort> Lehrkraft(Dienste& dienste, const Anfrage& anfrage, bool aendert) {
    // Without a cookie the store is not asked at all; otherwise only the token's hash is looked
    // up, together with the current time.
    auto token = Sitzungstoken(anfrage);
    const auto lehrkraft =
        token.empty() ? std::nullopt
                      : dienste.speicher.SitzungsLehrkraft(TokenHash(token), dienste.uhr());
    if (!lehrkraft) {
        return FehlerAntwort(http::status::unauthorized, "Bitte melden Sie sich an.");
    }
    // Reading requests need only the session; changing ones must also pass the Origin check and
    // carry in X-Minurix-Schutz the value SchutzFuer derives from this token.
    if (aendert && (!VonDieserSeite(anfrage) ||
                    !GleichesGeheimnis(Kopffeld(anfrage, "X-Minurix-Schutz"), SchutzFuer(token)))) {
        return FremdeSeite();
    }
    return Sitzung{*lehrkraft, std::move(token)};
}

// The class of the path's id if it is the teacher's.
std::optional<klassenraum::Klasse> EigeneKlasse(Dienste& dienste, const std::string& teil,
                                                std::int64_t lehrkraft) {
    // A path part that is not an id, a missing class and another teacher's class all give nullopt,
    // so callers answer the same 404 in each case.
    const auto id = IdAusPfad(teil);
    auto klasse = id ? dienste.speicher.KlasseMitId(*id) : std::nullopt;
    if (!klasse || klasse->lehrkraft != lehrkraft) {
        return std::nullopt;
    }
    return klasse;
}

// Compared with when the name is unknown, so that the time of the answer does not tell
// which names are teachers'.
const std::string& Attrappe() {
    // Computed once, on first use, and then reused for every unknown name.
    static const std::string hash = PasswortHash("keine Lehrkraft hat dieses Passwort");
    return hash;
}

// Max-Age is in seconds; Path=/api keeps the cookie off other paths, and SameSite=Strict keeps it
// off requests started from other sites.
std::string Cookie(bool ueberTls, const std::string& wert, std::int64_t sekunden) {
    return std::string(kCookie) + "=" + wert +
           "; Path=/api; HttpOnly; SameSite=Strict; Max-Age=" + std::to_string(sekunden) +
           (ueberTls ? "; Secure" : "");
}

// A login whose password is being checked off the io thread.
struct Anmeldeversuch {
    // The name as sent; it keys the throttle together with the address.
    std::string konto;
    std::string adresse;
    std::int64_t zeitpunkt = 0;
    // Empty for an unknown name and for a name over 200 bytes, which is never looked up.
    std::optional<klassenraum::Lehrkraft> lehrkraft;
    bool ueberTls = false;
};

// The password compared with the stored hash, always, so that the time of the answer does not
// tell which names are teachers'; false also where the hash could not be computed.
bool Stimmt(const Anmeldeversuch& versuch, const std::string& passwort) {
    // A password over 1024 bytes is refused before any hashing; otherwise the hash check runs
    // before the test for a known teacher, so an unknown name also costs one comparison, against
    // Attrappe.
    try {
        return passwort.size() <= 1024 &&
               PasswortStimmt(passwort,
                              versuch.lehrkraft ? versuch.lehrkraft->passwortHash : Attrappe()) &&
               versuch.lehrkraft;
    } catch (const std::exception&) {
        // A failure while hashing counts as a wrong password and so gives the ordinary 401.
        return false;
    }
}

// Runs on the io thread; only on success is the throttle told, and then a session is stored by
// token hash, expiring kSitzungsdauerMs after the time of the request.
Antwort Angemeldet(Dienste& dienste, const Anmeldeversuch& versuch, bool stimmt) {
    if (!stimmt) {
        return FehlerAntwort(http::status::unauthorized, "Name oder Passwort stimmt nicht.");
    }
    dienste.drossel.Erfolg(versuch.konto, versuch.adresse, versuch.zeitpunkt);
    const auto sitzung = ErzeugeSitzung();
    dienste.speicher.LegeSitzungAn(TokenHash(sitzung.token), versuch.lehrkraft->id,
                                   versuch.zeitpunkt + kSitzungsdauerMs);
    // The schutz value goes back in the body, where the page can read it; the token itself travels
    // only in the HttpOnly cookie.
    auto antwort = JsonAntwort({{"name", versuch.lehrkraft->name}, {"schutz", sitzung.schutz}});
    antwort.felder.emplace_back("Set-Cookie",
                                Cookie(versuch.ueberTls, sitzung.token, kSitzungsdauerMs / 1000));
    return antwort;
}

} // namespace

Antwort Anmelden(Dienste& dienste, const Anfrage& anfrage, const Pfadteile&) {
    // Login has no session to check yet, so only the Origin guards it.
    if (!VonDieserSeite(anfrage)) {
        return FremdeSeite();
    }
    auto objekt = LiesObjekt(anfrage);
    if (auto* fehler = std::get_if<Antwort>(&objekt)) {
        return std::move(*fehler);
    }
    auto name = TextFeld(std::get<json>(objekt), "name");
    auto passwort = TextFeld(std::get<json>(objekt), "passwort");
    // Both fields are read first, and a missing name is reported before a missing password.
    if (auto* fehler = std::get_if<Antwort>(&name)) {
        return std::move(*fehler);
    }
    if (auto* fehler = std::get_if<Antwort>(&passwort)) {
        return std::move(*fehler);
    }
    const auto& konto = std::get<std::string>(name);
    const auto adresse = Absender(anfrage);
    const auto jetzt = dienste.uhr();
    // The throttle is asked before any hash work; a wait above zero gives 429, with the seconds in
    // Retry-After.
    if (const auto warten = dienste.drossel.Wartezeit(konto, adresse, jetzt); warten > 0) {
        auto antwort = FehlerAntwort(http::status::too_many_requests,
                                     "Zu viele falsche Anmeldungen. Bitte warten Sie etwas.");
        antwort.felder.emplace_back("Retry-After", std::to_string(warten));
        return antwort;
    }
    // The teacher is looked up now, on the io thread, so the worker thread that checks the
    // password needs only the attempt.
    auto versuch = std::make_shared<Anmeldeversuch>(
        Anmeldeversuch{konto, adresse, jetzt,
                       konto.size() <= 200 ? dienste.speicher.LehrkraftNamens(konto) : std::nullopt,
                       UeberTls(anfrage)});
    // The attempt is counted before its result is known; Angemeldet reports success later through
    // Erfolg.
    dienste.drossel.Versuch(konto, adresse, jetzt);
    // argon2id takes a tenth of a second: meanwhile the io thread serves the others.
    Antwort antwort;
    // The answer carries only spaeter: the check is posted to dienste.rechner and its result back
    // to dienste.io, so Angemeldet and the store run on the io context; dienste is captured by
    // reference and must outlive the attempt.
    antwort.spaeter = [&dienste, versuch,
                       passwort = std::get<std::string>(passwort)](Beantworter beantworte) {
        asio::post(dienste.rechner, [&dienste, versuch, passwort, beantworte] {
            const bool stimmt = Stimmt(*versuch, passwort);
            asio::post(dienste.io, [&dienste, versuch, stimmt, beantworte] {
                Antwort fertig;
                try {
                    fertig = Angemeldet(dienste, *versuch, stimmt);
                } catch (const std::exception&) {
                    // Any exception from Angemeldet becomes an error answer, so beantworte is
                    // still called.
                    fertig = AntwortAufFehler(std::current_exception());
                }
                beantworte(std::move(fertig));
            });
        });
    };
    return antwort;
}

Antwort Abmelden(Dienste& dienste, const Anfrage& anfrage, const Pfadteile&) {
    // Logout changes state, so it needs the protection token and a matching Origin as well as the
    // cookie.
    auto sitzung = Lehrkraft(dienste, anfrage, true);
    if (auto* fehler = std::get_if<Antwort>(&sitzung)) {
        return std::move(*fehler);
    }
    dienste.speicher.LoescheSitzung(TokenHash(std::get<Sitzung>(sitzung).token));
    auto antwort = LeereAntwort();
    // An empty value with Max-Age 0 makes the browser drop the cookie.
    antwort.felder.emplace_back("Set-Cookie", Cookie(UeberTls(anfrage), "", 0));
    return antwort;
}

Antwort Klassenliste(Dienste& dienste, const Anfrage& anfrage, const Pfadteile&) {
    auto sitzung = Lehrkraft(dienste, anfrage, false);
    if (auto* fehler = std::get_if<Antwort>(&sitzung)) {
        return std::move(*fehler);
    }
    auto klassen = json::array();
    // Only the session's own classes are listed; the list has no paging.
    for (const auto& klasse : dienste.speicher.KlassenVon(std::get<Sitzung>(sitzung).lehrkraft)) {
        klassen.push_back(KlasseAlsJson(klasse));
    }
    return JsonAntwort({{"klassen", std::move(klassen)}});
}

Antwort KlasseAnlegen(Dienste& dienste, const Anfrage& anfrage, const Pfadteile&) {
    auto sitzung = Lehrkraft(dienste, anfrage, true);
    if (auto* fehler = std::get_if<Antwort>(&sitzung)) {
        return std::move(*fehler);
    }
    auto gelesen = LiesObjekt(anfrage);
    if (auto* fehler = std::get_if<Antwort>(&gelesen)) {
        return std::move(*fehler);
    }
    const auto& objekt = std::get<json>(gelesen);
    auto name = TextFeld(objekt, "name");
    auto namen = TextFeld(objekt, "namen");
    auto stufe = ZahlFeld(objekt, "startStufe");
    auto nachFehlern = WahrheitsFeld(objekt, "nachFehlern");
    // A missing schwerpunkt is read as an empty array, which is stored as an empty string.
    auto schwerpunkt = SchwerpunktAusListe(objekt.value("schwerpunkt", json::array()));
    // The first failure in the order name, namen, startStufe, nachFehlern, schwerpunkt is the one
    // returned.
    for (auto* fehler :
         {std::get_if<Antwort>(&name), std::get_if<Antwort>(&namen), std::get_if<Antwort>(&stufe),
          std::get_if<Antwort>(&nachFehlern), std::get_if<Antwort>(&schwerpunkt)}) {
        if (fehler != nullptr) {
            return std::move(*fehler);
        }
    }
    const auto falsch = [](const std::string& text) {
        return FehlerAntwort(http::status::bad_request, text);
    };
    const auto& klassenname = std::get<std::string>(name);
    // The size counts bytes, so 100 bytes of UTF-8 may hold fewer letters.
    if (klassenname.empty() || klassenname.size() > 100) {
        return falsch("Der Name der Klasse muss 1 bis 100 Zeichen haben.");
    }
    if (std::any_of(klassenname.begin(), klassenname.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        return falsch("Der Name der Klasse darf keine Steuerzeichen enthalten.");
    }
    const auto startStufe = std::get<std::int64_t>(stufe);
    if (startStufe < 1 || startStufe > 4) {
        return falsch("Die Startstufe muss zwischen 1 und 4 liegen.");
    }
    // LiesNamensliste gives either the pupils' names or a German reason, which is passed on as
    // 400.
    auto liste = klassenraum::LiesNamensliste(std::get<std::string>(namen));
    if (auto* grund = std::get_if<std::string>(&liste)) {
        return falsch(*grund);
    }
    const auto lehrkraft = std::get<Sitzung>(sitzung).lehrkraft;
    // Counted only after all input checks pass, so bad input still gets its 400 when the teacher
    // is already at 200 classes.
    if (dienste.speicher.KlassenVon(lehrkraft).size() >= kKlassenJeLehrkraft) {
        return FehlerAntwort(http::status::conflict,
                             "Sie haben schon 200 Klassen; bitte löschen Sie erst eine alte.");
    }
    klassenraum::Klasse klasse;
    klasse.lehrkraft = lehrkraft;
    klasse.name = klassenname;
    // The new class's zugang comes from ZufallsToken and is returned to the teacher in the 201
    // answer.
    klasse.zugang = ZufallsToken(16);
    klasse.startStufe = static_cast<std::int32_t>(startStufe);
    klasse.schwerpunkt = std::get<std::string>(schwerpunkt);
    // An absent nachFehlern counts as true.
    klasse.nachFehlern = std::get<std::optional<bool>>(nachFehlern).value_or(true);
    std::vector<klassenraum::Schueler> schueler;
    for (auto& schuelername : std::get<std::vector<std::string>>(liste)) {
        // Each pupil is built with both ids 0 and only the name; the class and all its pupils go
        // to LegeKlasseAn together.
        schueler.push_back({0, 0, std::move(schuelername)});
    }
    dienste.speicher.LegeKlasseAn(klasse, schueler);
    return JsonAntwort(KlasseAlsJson(klasse), http::status::created);
}

Antwort KlasseZeigen(Dienste& dienste, const Anfrage& anfrage, const Pfadteile& teile) {
    auto sitzung = Lehrkraft(dienste, anfrage, false);
    if (auto* fehler = std::get_if<Antwort>(&sitzung)) {
        return std::move(*fehler);
    }
    // teile[0] is the class id from the path.
    const auto klasse = EigeneKlasse(dienste, teile[0], std::get<Sitzung>(sitzung).lehrkraft);
    if (!klasse) {
        return NichtGefunden();
    }
    auto schueler = json::array();
    for (const auto& kind : dienste.speicher.SchuelerDer(klasse->id)) {
        auto geraete = json::array();
        int aktive = 0;
        for (const auto& geraet : dienste.speicher.GeraeteDer(kind.id)) {
            // Blocked devices are listed but not counted, so two active devices and one blocked
            // give doppelt true, while one active and two blocked give false.
            aktive += geraet.gesperrt ? 0 : 1;
            geraete.push_back({{"id", geraet.id},
                               {"seit", geraet.seit},
                               {"zuletzt", geraet.zuletzt},
                               {"gesperrt", geraet.gesperrt}});
        }
        schueler.push_back({{"id", kind.id},
                            {"name", kind.name},
                            {"geraete", std::move(geraete)},
                            {"doppelt", aktive > 1}});
    }
    auto antwort = KlasseAlsJson(*klasse);
    antwort["schueler"] = std::move(schueler);
    return JsonAntwort(antwort);
}

Antwort KlasseLoeschen(Dienste& dienste, const Anfrage& anfrage, const Pfadteile& teile) {
    auto sitzung = Lehrkraft(dienste, anfrage, true);
    if (auto* fehler = std::get_if<Antwort>(&sitzung)) {
        return std::move(*fehler);
    }
    const auto klasse = EigeneKlasse(dienste, teile[0], std::get<Sitzung>(sitzung).lehrkraft);
    if (!klasse) {
        return NichtGefunden();
    }
    dienste.speicher.LoescheKlasse(klasse->id);
    // The class leaves the store first, then its live view, which closes the teacher's open
    // streams for it.
    dienste.live.Entferne(klasse->id);
    return LeereAntwort();
}

Antwort SchuelerLoeschen(Dienste& dienste, const Anfrage& anfrage, const Pfadteile& teile) {
    auto sitzung = Lehrkraft(dienste, anfrage, true);
    if (auto* fehler = std::get_if<Antwort>(&sitzung)) {
        return std::move(*fehler);
    }
    const auto klasse = EigeneKlasse(dienste, teile[0], std::get<Sitzung>(sitzung).lehrkraft);
    // teile[1] is the pupil's id, and it is checked only against this class's pupils.
    const auto id = IdAusPfad(teile[1]);
    if (!klasse || !id) {
        return NichtGefunden();
    }
    const auto schueler = dienste.speicher.SchuelerDer(klasse->id);
    // A pupil of another class gives 404 here even when the id exists, so one class cannot be used
    // to delete another's pupils.
    if (std::none_of(schueler.begin(), schueler.end(),
                     [&](const klassenraum::Schueler& s) { return s.id == *id; })) {
        return FehlerAntwort(http::status::not_found, "Diesen Namen gibt es in der Klasse nicht.");
    }
    dienste.speicher.LoescheSchueler(*id);
    // LiesNeu discards the live state built from the old pupil list and sends every open stream
    // the full table again.
    dienste.live.LiesNeu(klasse->id);
    return LeereAntwort();
}

Antwort GeraetSperren(Dienste& dienste, const Anfrage& anfrage, const Pfadteile& teile) {
    auto sitzung = Lehrkraft(dienste, anfrage, true);
    if (auto* fehler = std::get_if<Antwort>(&sitzung)) {
        return std::move(*fehler);
    }
    const auto id = IdAusPfad(teile[0]);
    // The device is traced to its pupil and the pupil's class; a missing link and a class of
    // another teacher give the same 404.
    const auto schueler = id ? dienste.speicher.SchuelerDesGeraets(*id) : std::nullopt;
    const auto klasse = schueler ? dienste.speicher.KlasseMitId(schueler->klasse) : std::nullopt;
    if (!klasse || klasse->lehrkraft != std::get<Sitzung>(sitzung).lehrkraft) {
        return FehlerAntwort(http::status::not_found, "Dieses Gerät gibt es nicht.");
    }
    dienste.speicher.SperreGeraet(*id);
    return LeereAntwort();
}

Antwort LiveStrom(Dienste& dienste, const Anfrage& anfrage, const Pfadteile& teile) {
    auto sitzung = Lehrkraft(dienste, anfrage, false);
    if (auto* fehler = std::get_if<Antwort>(&sitzung)) {
        return std::move(*fehler);
    }
    const auto lehrkraft = std::get<Sitzung>(sitzung).lehrkraft;
    const auto klasse = EigeneKlasse(dienste, teile[0], lehrkraft);
    if (!klasse) {
        return NichtGefunden();
    }
    // The limit counts the teacher's streams across all classes; OffeneStroeme also drops closed
    // streams before counting.
    if (dienste.live.OffeneStroeme(lehrkraft) >= dienste.stroemeJeLehrkraft) {
        auto antwort =
            FehlerAntwort(http::status::too_many_requests,
                          "Zu viele Live-Ansichten sind offen; bitte schließen Sie eine.");
        // Tells the client to try again after 15 seconds.
        antwort.felder.emplace_back("Retry-After", "15");
        return antwort;
    }
    Antwort antwort;
    // Called at once, on this thread, after the header went out.
    antwort.strom = [&live = dienste.live, id = klasse->id,
                     lehrkraft](std::shared_ptr<Strom> strom) {
        live.Oeffne(id, lehrkraft, std::move(strom));
    };
    return antwort;
}

} // namespace minurix::klassenserver

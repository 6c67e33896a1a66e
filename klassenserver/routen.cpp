// SPDX-License-Identifier: GPL-3.0-or-later
#include "routen.h"

#include "lehrkraftrouten.h"
#include "schuelerrouten.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

namespace minurix::klassenserver {

namespace http = boost::beast::http;

namespace {

// The pattern is split by Teile and compared part by part, so both sides must have the same number
// of parts to match.
struct Route {
    std::string_view muster; // after /api/; * stands for one part
    http::verb methode;
    Handler handler;
};

constexpr std::array kRouten{
    Route{"anmeldung", http::verb::post, &Anmelden},
    Route{"abmeldung", http::verb::post, &Abmelden},
    Route{"klassen", http::verb::get, &Klassenliste},
    Route{"klassen", http::verb::post, &KlasseAnlegen},
    Route{"klassen/*", http::verb::get, &KlasseZeigen},
    Route{"klassen/*", http::verb::delete_, &KlasseLoeschen},
    Route{"klassen/*/schueler/*", http::verb::delete_, &SchuelerLoeschen},
    Route{"klassen/*/live", http::verb::get, &LiveStrom},
    Route{"geraete/*/sperre", http::verb::post, &GeraetSperren},
    Route{"zugang/*", http::verb::get, &ZugangZeigen},
    Route{"zugang/*/wahl", http::verb::post, &NamenWaehlen},
    Route{"ich", http::verb::get, &Ich},
    Route{"berichte", http::verb::post, &BerichteNehmen},
};

// Every '/' starts a new part and empty parts are kept. For example, "klassen/" gives {"klassen",
// ""} and "" gives {""}. A trailing slash therefore adds a part that no literal matches and that a
// * refuses.
std::vector<std::string_view> Teile(std::string_view pfad) {
    std::vector<std::string_view> teile;
    while (true) {
        const auto ende = pfad.find('/');
        teile.push_back(pfad.substr(0, ende));
        if (ende == std::string_view::npos) {
            return teile;
        }
        pfad.remove_prefix(ende + 1);
    }
}

// The parts that the *s matched, or nothing when the path is not the pattern's.
std::optional<Pfadteile> Passt(std::string_view muster,
                               const std::vector<std::string_view>& teile) {
    const auto musterteile = Teile(muster);
    if (musterteile.size() != teile.size()) {
        return std::nullopt;
    }
    Pfadteile werte;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (musterteile[i] == "*") {
            // An empty part never fills a *, so "klassen//live" is not found.
            if (teile[i].empty()) {
                return std::nullopt;
            }
            werte.emplace_back(teile[i]);
        } else if (musterteile[i] != teile[i]) {
            return std::nullopt;
        }
    }
    return werte;
}

Antwort Vermittle(Dienste& dienste, const Anfrage& anfrage) {
    std::string_view pfad = Ziel(anfrage);
    // The query plays no part in routing: "/api/klassen?x=1" is matched as "/api/klassen".
    pfad = pfad.substr(0, pfad.find('?'));
    constexpr std::string_view kWurzel = "/api/";
    if (!pfad.starts_with(kWurzel)) {
        return FehlerAntwort(http::status::not_found, "Diese Adresse gibt es nicht.");
    }
    const auto teile = Teile(pfad.substr(kWurzel.size()));
    std::string erlaubt;
    for (const auto& route : kRouten) {
        auto werte = Passt(route.muster, teile);
        if (!werte) {
            continue;
        }
        // The first route whose pattern and method both match answers, and no later route is
        // tried.
        if (route.methode == anfrage.nachricht.method()) {
            return route.handler(dienste, anfrage, *werte);
        }
        // If only the pattern matches, the route's method is collected instead. For example, PUT
        // /api/klassen/7 gives 405 with Allow "GET, DELETE".
        if (!erlaubt.empty()) {
            erlaubt += ", ";
        }
        erlaubt += std::string(http::to_string(route.methode));
    }
    if (erlaubt.empty()) {
        return FehlerAntwort(http::status::not_found, "Diese Adresse gibt es nicht.");
    }
    auto antwort =
        FehlerAntwort(http::status::method_not_allowed, "Diese Methode gibt es hier nicht.");
    antwort.felder.emplace_back("Allow", erlaubt);
    return antwort;
}

} // namespace

std::optional<std::int64_t> IdAusPfad(const std::string& teil) {
    // At most 18 digits keeps std::stoll within int64, because 18 nines is below 2^63. Leading
    // zeros pass: "007" gives 7.
    if (teil.empty() || teil.size() > 18 ||
        !std::all_of(teil.begin(), teil.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoll(teil);
}

Antwort Beantworte(Dienste& dienste, const Anfrage& anfrage) {
    // Only the store's two faults become answers here; any other exception goes on to the caller.
    try {
        return Vermittle(dienste, anfrage);
    } catch (const klassenraum::SpeicherBelegt&) {
        return AntwortAufFehler(std::current_exception());
    } catch (const klassenraum::SpeicherFehler&) {
        return AntwortAufFehler(std::current_exception());
    }
}

// The type is found by rethrowing. The clauses are tried in order, so SpeicherBelegt is checked
// before SpeicherFehler.
Antwort AntwortAufFehler(const std::exception_ptr& fehler) {
    try {
        std::rethrow_exception(fehler);
    } catch (const klassenraum::SpeicherBelegt&) {
        auto antwort = FehlerAntwort(http::status::service_unavailable,
                                     "Der Server ist gerade belegt. Bitte gleich noch einmal.");
        antwort.felder.emplace_back("Retry-After", "2");
        return antwort;
    } catch (const klassenraum::SpeicherFehler& fehler) {
        // The database's own text goes only to standard error. The client gets a fixed sentence.
        std::fprintf(stderr, "minurix-klassenraum: Fehler der Datenbank: %s\n", fehler.what());
        return FehlerAntwort(http::status::internal_server_error,
                             "Die Datenbank hat einen Fehler gemeldet.");
    } catch (const std::exception&) {
        // Any other std::exception gives a 500 without its message.
        return FehlerAntwort(http::status::internal_server_error, "Ein Fehler im Server.");
    }
}

} // namespace minurix::klassenserver

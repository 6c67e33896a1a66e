// SPDX-License-Identifier: GPL-3.0-or-later
#include "klassenansicht.h"

#include "klassenraum/aufgabenbericht.h"
#include "lernhilfe/uebungsart.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace minurix::klassenserver {

// Each comma-separated piece goes through UebungsartAusWort and only recognised kinds are kept,
// written with ArtWort; a stored word that no longer names a kind drops out of the list instead of
// failing the answer.
nlohmann::json SchwerpunktAlsListe(const std::string& gespeichert) {
    auto liste = nlohmann::json::array();
    std::string_view rest = gespeichert;
    while (!rest.empty()) {
        const auto ende = rest.find(',');
        if (const auto art = UebungsartAusWort(rest.substr(0, ende))) {
            liste.push_back(klassenraum::ArtWort(*art));
        }
        // Once no comma remains, the rest becomes empty and the loop ends; a trailing comma also
        // leaves an empty rest.
        rest = ende == std::string_view::npos ? std::string_view{} : rest.substr(ende + 1);
    }
    return liste;
}

// The whole list is checked before anything is built, and the kinds keep the order they were sent
// in.
std::variant<std::string, Antwort> SchwerpunktAusListe(const nlohmann::json& liste) {
    const auto falsch = [](const std::string& text) {
        return FehlerAntwort(boost::beast::http::status::bad_request, text);
    };
    if (!liste.is_array()) {
        return falsch("Der Schwerpunkt muss eine Liste von Arten sein.");
    }
    std::vector<Uebungsart> arten;
    for (const auto& eintrag : liste) {
        // An entry that is not a string, such as a number or null, counts as an unknown kind.
        const auto art = eintrag.is_string() ? klassenraum::ArtAusWort(eintrag.get<std::string>())
                                             : std::nullopt;
        if (!art) {
            return falsch("Im Schwerpunkt steht etwas, das keine Art zu üben ist.");
        }
        // A repeated kind is refused, so ["x","x"] gives 400 even when x is a valid kind.
        if (std::find(arten.begin(), arten.end(), *art) != arten.end()) {
            return falsch("Im Schwerpunkt steht eine Art zweimal.");
        }
        arten.push_back(*art);
    }
    std::string gespeichert;
    for (const auto art : arten) {
        if (!gespeichert.empty()) {
            gespeichert += ',';
        }
        // SchwerpunktAlsListe reads these words back with UebungsartAusWort, so a word it does not
        // accept would vanish on the way back.
        gespeichert += Optionswort(art);
    }
    return gespeichert;
}

// The stored comma string is turned back into a list here, so clients only ever see arrays of
// kinds.
nlohmann::json KlasseAlsJson(const klassenraum::Klasse& klasse) {
    return {{"id", klasse.id},
            {"name", klasse.name},
            {"zugang", klasse.zugang},
            {"startStufe", klasse.startStufe},
            {"schwerpunkt", SchwerpunktAlsListe(klasse.schwerpunkt)},
            {"nachFehlern", klasse.nachFehlern}};
}

} // namespace minurix::klassenserver

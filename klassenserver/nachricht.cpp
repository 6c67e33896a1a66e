// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachricht.h"

#include <nlohmann/json.hpp>

namespace minurix::klassenserver {

// The returned view points into the header stored in anfrage, so it must not outlive the request.
// A field that is sent empty gives the same empty view as one that is missing.
std::string_view Kopffeld(const Anfrage& anfrage, std::string_view name) {
    const auto gefunden =
        anfrage.nachricht.find(boost::beast::string_view(name.data(), name.size()));
    if (gefunden == anfrage.nachricht.end()) {
        return {};
    }
    return {gefunden->value().data(), gefunden->value().size()};
}

// The view points into the request and still holds the query; Vermittle cuts it off at the first
// '?'.
std::string_view Ziel(const Anfrage& anfrage) {
    const auto ziel = anfrage.nachricht.target();
    return {ziel.data(), ziel.size()};
}

// nlohmann::json escapes quotes and control characters in text, so any message gives valid JSON.
Antwort FehlerAntwort(boost::beast::http::status status, const std::string& text) {
    Antwort antwort;
    antwort.status = status;
    antwort.inhalt = nlohmann::json{{"fehler", text}}.dump();
    return antwort;
}

} // namespace minurix::klassenserver

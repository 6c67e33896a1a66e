// SPDX-License-Identifier: GPL-3.0-or-later
#include "jsonwerte.h"

namespace minurix::klassenserver {

namespace http = boost::beast::http;

namespace {

// Every refusal in this file goes through here, so all of them share status 400 and differ only in
// the German reason.
Antwort Falsch(const std::string& text) {
    return FehlerAntwort(http::status::bad_request, text);
}

} // namespace

std::variant<nlohmann::json, Antwort> LiesObjekt(const Anfrage& anfrage) {
    // Depth is bounded by the body's 64 KiB; the parser gives a value or nothing, never throws.
    auto wert = nlohmann::json::parse(anfrage.nachricht.body(), nullptr, false);
    // A discarded value stands for text that is not JSON at all; an empty body ends up here as
    // well.
    if (wert.is_discarded()) {
        return Falsch("Der Inhalt der Anfrage ist kein gültiges JSON.");
    }
    // Valid JSON that is an array, a number or a string is refused too, so that callers can look
    // up fields by name.
    if (!wert.is_object()) {
        return Falsch("Der Inhalt der Anfrage ist kein JSON-Objekt.");
    }
    return wert;
}

std::variant<std::string, Antwort> TextFeld(const nlohmann::json& objekt, const char* name) {
    const auto feld = objekt.find(name);
    // An absent field, a null and a wrong type all give the same 400; for example {"name": 5} is
    // answered like a body without "name".
    if (feld == objekt.end() || !feld->is_string()) {
        return Falsch(std::string("Das Feld \u201e") + name + "\u201c muss ein Text sein.");
    }
    return feld->get<std::string>();
}

std::variant<std::int64_t, Antwort> ZahlFeld(const nlohmann::json& objekt, const char* name) {
    const auto feld = objekt.find(name);
    // Only integral numbers pass: 3 is accepted, while 3.0 or "3" gives the 400 naming the field.
    if (feld == objekt.end() || !feld->is_number_integer()) {
        return Falsch(std::string("Das Feld \u201e") + name + "\u201c muss eine ganze Zahl sein.");
    }
    return feld->get<std::int64_t>();
}

std::variant<std::optional<bool>, Antwort> WahrheitsFeld(const nlohmann::json& objekt,
                                                         const char* name) {
    const auto feld = objekt.find(name);
    // Only this reader treats absence as valid, and it leaves the default to the caller;
    // KlasseAnlegen, for one, turns an empty value into true.
    if (feld == objekt.end()) {
        return std::optional<bool>{};
    }
    if (!feld->is_boolean()) {
        return Falsch(std::string("Das Feld \u201e") + name + "\u201c muss true oder false sein.");
    }
    return std::optional<bool>{feld->get<bool>()};
}

// dump(-1) writes compact JSON on one line, and the replace handler puts U+FFFD for invalid UTF-8
// instead of throwing.
Antwort JsonAntwort(const nlohmann::json& wert, http::status status) {
    Antwort antwort;
    antwort.status = status;
    // Names and texts come back as UTF-8; broken bytes cannot come in, the parser refuses them.
    antwort.inhalt = wert.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return antwort;
}

// 204 with no body, the answer to logout and to each deletion or blocking.
Antwort LeereAntwort() {
    Antwort antwort;
    antwort.status = http::status::no_content;
    return antwort;
}

} // namespace minurix::klassenserver

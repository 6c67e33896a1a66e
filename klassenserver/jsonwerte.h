// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "nachricht.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

// The request bodies of the API read as JSON with a reason in German for anything else, and
// the answers written.
namespace minurix::klassenserver {

// An object, or the answer 400 with the reason.
[[nodiscard]] std::variant<nlohmann::json, Antwort> LiesObjekt(const Anfrage& anfrage);

// The field as the type, or the answer 400 naming the field; an absent optional field gives
// std::nullopt in the first alternative.
[[nodiscard]] std::variant<std::string, Antwort> TextFeld(const nlohmann::json& objekt,
                                                          const char* name);
[[nodiscard]] std::variant<std::int64_t, Antwort> ZahlFeld(const nlohmann::json& objekt,
                                                           const char* name);
[[nodiscard]] std::variant<std::optional<bool>, Antwort> WahrheitsFeld(const nlohmann::json& objekt,
                                                                       const char* name);

[[nodiscard]] Antwort
JsonAntwort(const nlohmann::json& wert,
            boost::beast::http::status status = boost::beast::http::status::ok);
[[nodiscard]] Antwort LeereAntwort();

} // namespace minurix::klassenserver

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "nachricht.h"

#include "klassenraum/speicher.h"

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

// A class as the API shows it to its teacher and to its pupils, and the practised kinds as
// the database keeps them: the link's words, separated by commas.
namespace minurix::klassenserver {

[[nodiscard]] nlohmann::json SchwerpunktAlsListe(const std::string& gespeichert);
// The kinds as sent, checked: an array of the kinds' words, each once; or the answer 400.
[[nodiscard]] std::variant<std::string, Antwort> SchwerpunktAusListe(const nlohmann::json& liste);

[[nodiscard]] nlohmann::json KlasseAlsJson(const klassenraum::Klasse& klasse);

} // namespace minurix::klassenserver

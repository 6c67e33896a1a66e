// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/aufgabe.h"
#include "lernhilfe/uebungsart.h"
#include "uebung/uebungsplan.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace minurix::klassenraum {

// The bounds of a report, the same for the page that writes it and the server that reads it.
inline constexpr std::size_t laengsteEingabe = 64;             // bytes of one typed text
inline constexpr std::int64_t laengsteBedenkzeit = 86'400'000; // ms: a day
inline constexpr std::size_t laengsterBeginn = 40;             // bytes of the posing's local time
inline constexpr std::size_t meisteBerichte = 50;              // reports in one request
inline constexpr std::size_t idLaenge = 32;                    // lowercase hex digits
inline constexpr std::size_t groessteAnfrage = 64 * 1024;      // bytes of a request's body

struct Versuch {
    std::string getippt; // the typed text, UTF-8, at most 64 bytes
    std::int64_t ms = 0; // milliseconds from posing the exercise to this check, 0..86'400'000
};

// One exercise as the page reports it once it is over (or left open).
struct Aufgabenbericht {
    std::string id;          // the event's id: 32 lowercase hex digits, made by the page
    Aufgabe aufgabe;         // the exercise as posed
    std::int32_t stufe = 1;  // the level when it was posed, 1..4
    std::int32_t punkte = 0; // the points when it was posed
    Anlass anlass = Anlass::Gewoehnlich;
    std::optional<Uebungsart> art; // the practised kind, for anlass Uebung
    std::vector<Versuch> versuche; // 1..3, in order
    std::string plan;   // the practice plan after the exercise, FortsetzungAlsText, may be ""
    std::string beginn; // when it was posed, the page's local time as ISO 8601 with offset
};

// The words of the report for why the exercise was posed and for the practised kind.
[[nodiscard]] std::string_view AnlassWort(Anlass anlass);
[[nodiscard]] std::optional<Anlass> AnlassAusWort(std::string_view wort);
[[nodiscard]] std::string_view ArtWort(Uebungsart art);
[[nodiscard]] std::optional<Uebungsart> ArtAusWort(std::string_view wort);

// The report as the page sends it: one JSON object, ASCII with \u escapes only (no library, so
// that the page's WebAssembly stays small).
[[nodiscard]] std::string BerichtAlsJson(const Aufgabenbericht& bericht);

} // namespace minurix::klassenraum

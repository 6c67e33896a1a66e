// SPDX-License-Identifier: GPL-3.0-or-later
// The package page's one way into the core: the levels a game can start at and the kinds it can
// practise, which the page offers as its only choices, and the link's query for a choice, read by
// the link's own rules, so that what goes into a package is what a link would start. A module of
// its own, so that neither the game's page nor the class overview carries it.
#include "lernhilfe/uebungsart.h"
#include "spiel/lehrerwahl.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace minurix {

namespace {

using emscripten::val;

// "1" to "4", as the link writes them.
val Startstufen() {
    val stufen = val::array();
    for (std::int32_t stufe = 1; stufe <= hoechsteStartstufe; ++stufe) {
        stufen.call<void>("push", val(std::to_string(stufe)));
    }
    return stufen;
}

// Each kind by its word in the link and its name in the captions.
val Uebungsarten() {
    val arten = val::array();
    for (std::size_t i = 0; i < anzahlUebungsarten; ++i) {
        const auto art = static_cast<Uebungsart>(i);
        val eintrag = val::object();
        eintrag.set("wort", std::string(Optionswort(art)));
        eintrag.set("name", std::string(UebungsartName(art)));
        arten.call<void>("push", eintrag);
    }
    return arten;
}

// The choice as the page's controls give it: the level's word, the kinds' words, and whether the
// practice after mistakes is left out. The query that starts it ("start"), or the German line
// that says what is wrong with it ("fehler"), exactly as a link with those values would be told.
val Lernpaketstart(const std::string& stufe, val arten, bool ohneUebung) {
    std::vector<std::pair<std::string, std::optional<std::string>>> parameter;
    parameter.emplace_back("stufe", stufe);
    const auto anzahl = arten["length"].as<unsigned>();
    if (anzahl > 0) {
        std::string woerter;
        for (unsigned i = 0; i < anzahl; ++i) {
            woerter.append(i > 0 ? "," : "").append(arten[i].as<std::string>());
        }
        parameter.emplace_back("uebe", std::move(woerter));
    }
    if (ohneUebung) {
        parameter.emplace_back("ohne-uebung", std::nullopt);
    }
    const Linkwahl wahl = LiesLink(parameter);
    val antwort = val::object();
    antwort.set("fehler", wahl.fehler);
    antwort.set("start", wahl.fehler.empty() ? Linktext(wahl.stufe, wahl.uebung) : "");
    return antwort;
}

} // namespace

EMSCRIPTEN_BINDINGS(minurix_lernpaket) {
    emscripten::function("startstufen", &Startstufen);
    emscripten::function("uebungsarten", &Uebungsarten);
    emscripten::function("lernpaketstart", &Lernpaketstart);
}

} // namespace minurix

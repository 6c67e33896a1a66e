// SPDX-License-Identifier: GPL-3.0-or-later
#include "klasse.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

namespace minurix {

namespace {

// The fields that tell one class's games apart well enough to spread them; the rest are
// compared where these agree.
std::size_t Streuung(const Spiel& spiel) {
    // Login, begin, end, gestellt and punkte, each hashed and mixed in by multiplying by 1000003
    // and xor; equal games always spread alike, but unequal ones may too.
    std::size_t wert = std::hash<std::string_view>{}(spiel.umstaende.anmeldename);
    for (const std::int64_t feld :
         {spiel.umstaende.beginn.sekunden, spiel.umstaende.ende.sekunden,
          std::int64_t{spiel.bilanz.gestellt}, std::int64_t{spiel.bilanz.punkte}}) {
        wert = wert * 1000003U ^ std::hash<std::int64_t>{}(feld);
    }
    return wert;
}

} // namespace

// The part after the last '/', or the whole name where there is none: "klasse/.tmp" gives ".tmp"
// and true, "a.csv" false, and an empty last part false.
bool WirdUebergangen(std::string_view name) {
    const std::size_t schraeg = name.rfind('/');
    return name.substr(schraeg == std::string_view::npos ? 0 : schraeg + 1, 1) == ".";
}

void Klassensammler::NimmSpiele(std::vector<Spiel> spiele) {
    for (Spiel& spiel : spiele) {
        const std::size_t streuung = Streuung(spiel);
        // Only games with the same spread are compared whole; a game is entered as soon as it is
        // kept, so a duplicate within the same call is dropped too.
        const auto [von, bis] = gesehen_.equal_range(streuung);
        const bool schonDa = std::any_of(
            von, bis, [&](const auto& eintrag) { return klasse_.spiele[eintrag.second] == spiel; });
        if (!schonDa) {
            gesehen_.emplace(streuung, klasse_.spiele.size());
            klasse_.spiele.push_back(std::move(spiel));
        }
    }
}

void Klassensammler::Nimm(std::string name, Ergebnisdatei datei) {
    NimmSpiele(std::move(datei.spiele));
    // Goes before the ungelesen_ unread findings at the end: with [A, X] and X unread, B makes [A,
    // B, X].
    klasse_.befunde.insert(klasse_.befunde.end() - static_cast<std::ptrdiff_t>(ungelesen_),
                           {std::move(name), std::move(datei.keineErgebnisdatei),
                            std::move(datei.fehler), datei.weitereFehler});
}

void Klassensammler::NenneUngelesen(Dateibefund befund) {
    klasse_.befunde.push_back(std::move(befund));
    ++ungelesen_;
}

Klasse LiesKlasse(const std::vector<Eingelesen>& dateien) {
    Klassensammler sammler;
    for (const Eingelesen& eingelesen : dateien) {
        if (!WirdUebergangen(eingelesen.name)) {
            sammler.Nimm(eingelesen.name, LiesErgebnisdatei(eingelesen.text));
        }
    }
    return sammler.Gesammelt();
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "klasse.h"

#include <set>
#include <utility>

namespace minurix {

bool WirdUebergangen(std::string_view name) {
    const std::size_t schraeg = name.rfind('/');
    return name.substr(schraeg == std::string_view::npos ? 0 : schraeg + 1, 1) == ".";
}

Klasse LiesKlasse(const std::vector<Eingelesen>& dateien) {
    Klasse klasse;
    // Two lines are one record when they say the same: the line as this version writes it,
    // and whether it had the practice's columns.
    std::set<std::string> gesehen;
    for (const Eingelesen& eingelesen : dateien) {
        if (WirdUebergangen(eingelesen.name)) {
            continue;
        }
        Ergebnisdatei datei = LiesErgebnisdatei(eingelesen.text);
        for (Spiel& spiel : datei.spiele) {
            std::string schluessel = Datensatz(spiel.bilanz, spiel.umstaende);
            schluessel += spiel.mitUebung ? '+' : '-';
            if (gesehen.insert(std::move(schluessel)).second) {
                klasse.spiele.push_back(std::move(spiel));
            }
        }
        klasse.befunde.push_back(
            {eingelesen.name, std::move(datei.keineErgebnisdatei), std::move(datei.fehler)});
    }
    return klasse;
}

} // namespace minurix

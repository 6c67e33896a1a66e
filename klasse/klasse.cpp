// SPDX-License-Identifier: GPL-3.0-or-later
#include "klasse.h"

#include <cstddef>
#include <utility>

namespace minurix {

bool WirdUebergangen(std::string_view name) {
    const std::size_t schraeg = name.rfind('/');
    return name.substr(schraeg == std::string_view::npos ? 0 : schraeg + 1, 1) == ".";
}

void Klassensammler::NimmSpiele(std::vector<Spiel> spiele) {
    for (Spiel& spiel : spiele) {
        std::string schluessel = Datensatz(spiel.bilanz, spiel.umstaende);
        schluessel += spiel.mitUebung ? '+' : '-';
        if (gesehen_.insert(std::move(schluessel)).second) {
            klasse_.spiele.push_back(std::move(spiel));
        }
    }
}

void Klassensammler::Nimm(std::string name, Ergebnisdatei datei) {
    NimmSpiele(std::move(datei.spiele));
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

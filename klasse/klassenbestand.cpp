// SPDX-License-Identifier: GPL-3.0-or-later
#include "klassenbestand.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace minurix {

namespace {

constexpr std::string_view nichtLesbar =
    "Die Datei lie\u00df sich nicht lesen: sie ist inzwischen fort, oder sie darf nicht gelesen "
    "werden.";

} // namespace

bool Klassenbestand::Nimm(const std::string& name, std::uint64_t groesse) {
    if (WirdUebergangen(name)) {
        return false;
    }
    std::optional<std::string> grund = grenze_.Nimm(groesse);
    if (!grund) {
        return true;
    }
    ++dateien_;
    sammler_.NenneUngelesen({name, std::move(grund), {}, 0});
    return false;
}

void Klassenbestand::FuegeHinzu(std::string name, std::string text) {
    ++dateien_;
    zuLesen_ += text.size();
    warten_.push_back({std::move(name), Schrittleser(std::move(text))});
}

void Klassenbestand::NichtLesbar(std::string name) {
    ++dateien_;
    sammler_.NenneUngelesen({std::move(name), std::string(nichtLesbar), {}, 0});
}

void Klassenbestand::Leere() {
    *this = Klassenbestand();
}

bool Klassenbestand::LiesWeiter() {
    // An empty file or a header alone costs a step's share too, so that a folder of thousands of
    // small files is read in steps as well.
    constexpr std::size_t jeDatei = 256;
    std::size_t uebrig = schritt;
    while (!warten_.empty() && uebrig > 0) {
        Wartend& wartend = warten_.front();
        const std::size_t vorher = wartend.leser.Gelesen();
        const bool fertig = wartend.leser.Weiter(uebrig);
        sammler_.NimmSpiele(wartend.leser.NimmSpiele());
        uebrig -= std::min(uebrig, std::max(wartend.leser.Gelesen() - vorher, jeDatei));
        if (!fertig) {
            break;
        }
        gelesen_ += wartend.leser.Groesse();
        sammler_.Nimm(std::move(wartend.name), std::move(wartend.leser).Ergebnis());
        warten_.pop_front();
    }
    if (warten_.empty()) {
        zuLesen_ = 0;
        gelesen_ = 0;
    }
    return warten_.empty();
}

Lesestand Klassenbestand::Stand() const {
    if (warten_.empty()) {
        return {};
    }
    return {gelesen_ + warten_.front().leser.Gelesen(), zuLesen_, warten_.front().name};
}

const Klasse& Klassenbestand::Gelesen() {
    while (!LiesWeiter()) {
    }
    return Bisher();
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "klassenbestand.h"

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
    nichtGelesen_.push_back({name, std::move(grund), {}});
    gelesen_ = false;
    return false;
}

void Klassenbestand::FuegeHinzu(std::string name, std::string text) {
    dateien_.push_back({std::move(name), std::move(text)});
    gelesen_ = false;
}

void Klassenbestand::NichtLesbar(std::string name) {
    nichtGelesen_.push_back({std::move(name), std::string(nichtLesbar), {}});
    gelesen_ = false;
}

void Klassenbestand::Leere() {
    grenze_.Leere();
    dateien_.clear();
    nichtGelesen_.clear();
    gelesen_ = false;
}

const Klasse& Klassenbestand::Gelesen() const {
    if (!gelesen_) {
        klasse_ = LiesKlasse(dateien_);
        klasse_.befunde.insert(klasse_.befunde.end(), nichtGelesen_.begin(), nichtGelesen_.end());
        gelesen_ = true;
    }
    return klasse_;
}

} // namespace minurix

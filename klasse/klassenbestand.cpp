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

// A name passed over is neither counted nor named; one within the bound is counted only later, by
// FuegeHinzu or NichtLesbar.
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
    warten_.push_back({std::move(name), std::move(text), 0, {}, {}});
}

void Klassenbestand::NichtLesbar(std::string name) {
    ++dateien_;
    sammler_.NenneUngelesen({std::move(name), std::string(nichtLesbar), {}, 0});
}

// All members go back to their first values, grenze_ and the gathered games included.
void Klassenbestand::Leere() {
    *this = Klassenbestand();
}

void Klassenbestand::Nimm(Wartend& wartend, Ergebnisdatei teil) {
    // The games go into the class at once, so that it grows a step at a time.
    sammler_.NimmSpiele(std::exchange(teil.spiele, {}));
    wartend.datei.NimmFortsetzung(std::move(teil));
}

bool Klassenbestand::LiesWeiter() {
    // An empty file or a header alone costs a step's share too, so that a folder of thousands of
    // small files is read in steps as well.
    constexpr std::size_t jeDatei = 256;
    std::size_t uebrig = schritt;
    while (!warten_.empty() && uebrig > 0) {
        Wartend& wartend = warten_.front();
        // At most what is left of the step, and never beyond the file's end.
        const std::size_t bytes = std::min(uebrig, wartend.text.size() - wartend.gelesen);
        Ergebnisdatei teil =
            wartend.strom.Lies(std::string_view(wartend.text).substr(wartend.gelesen, bytes));
        wartend.gelesen += bytes;
        // Done when the stream has had every byte or has found no results file; only in the first
        // case is Ende called.
        const bool fertig =
            wartend.gelesen == wartend.text.size() || teil.keineErgebnisdatei.has_value();
        Nimm(wartend, std::move(teil));
        if (fertig && !wartend.datei.keineErgebnisdatei) {
            Nimm(wartend, wartend.strom.Ende());
        }
        // Each file is charged at least jeDatei, and min keeps uebrig from wrapping below 0: with
        // 300 bytes left, a 100-byte file takes 256, leaving 44.
        uebrig -= std::min(uebrig, std::max(bytes, jeDatei));
        // A file cut short by the step stays at the front and goes on at gelesen in the next call.
        if (!fertig) {
            break;
        }
        gelesen_ += wartend.text.size();
        sammler_.Nimm(std::move(wartend.name), std::move(wartend.datei));
        warten_.pop_front();
    }
    // The counters start again, so the next files handed over make a progress of their own.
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
    return {gelesen_ + warten_.front().gelesen, zuLesen_, warten_.front().name};
}

const Klasse& Klassenbestand::Gelesen() {
    while (!LiesWeiter()) {
    }
    return Bisher();
}

} // namespace minurix

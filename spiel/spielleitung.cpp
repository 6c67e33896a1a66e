// SPDX-License-Identifier: GPL-3.0-or-later
#include "spielleitung.h"

#include "engine/zufall.h"
#include "scoring/antwort.h"

#include <cassert>

namespace minurix {

Spielleitung::Spielleitung(Zufallsquelle& zufall, std::int32_t startStufe)
    : zufall_(zufall), startStufe_(startStufe) {}

void Spielleitung::Beginne() {
    SpielStart(stand_, startStufe_);
    ZaehleSpielStart(bilanz_, stand_);
    letztesErgebnis_ = 2;
    zufall_.SaeAusUhr();
}

void Spielleitung::BeginneAufgabe() {
    assert(phase_ == Phase::Zwischen && "a new exercise only once the last one is over");
    AufgabenStart(stand_);
    ZaehleAufgabe(bilanz_);
    weg_.reset();
    phase_ = Phase::Begonnen;
}

const NeueAufgabeErgebnis& Spielleitung::ErzeugeAufgabe(const std::function<void()>& proDurchlauf) {
    assert(phase_ == Phase::Begonnen && "the exercise to draw was begun");
    phase_ = Phase::Erzeugung;
    neu_ = NeueAufgabe(aufgabe_, letztesErgebnis_, stand_.stufe, zufall_, proDurchlauf);
    phase_ = Phase::Offen;
    return neu_;
}

Pruefung Spielleitung::Pruefe(std::string_view antwort) {
    assert(NimmtAntwort() && "a check is made on an open exercise");
    Pruefung pruefung;
    pruefung.richtigerWert = neu_.wert;
    pruefung.stufeVorher = stand_.stufe;
    pruefung.urteil = PruefeAntwort(stand_, aufgabe_, antwort, neu_.wert);
    pruefung.versuch = stand_.versuch;
    pruefung.stufe = stand_.stufe;
    pruefung.punkte = stand_.punkte;
    pruefung.gewonnen = SpielGewonnen(stand_);

    if (pruefung.urteil == Urteil::FalschNochmal) {
        // An answer that is no number says nothing about a mistake.
        if (const std::optional<std::int32_t> zahl = WandleAntwort(antwort)) {
            pruefung.tipp = FindeTipp(aufgabe_, *zahl);
        }
    } else {
        weg_ = LoesungswegVon(aufgabe_);
        pruefung.weg = weg_;
        phase_ = pruefung.gewonnen ? Phase::Gewonnen : Phase::Zwischen;
    }
    ZaehlePruefung(bilanz_, stand_, pruefung.urteil,
                   pruefung.tipp ? std::optional(pruefung.tipp->fehler) : std::nullopt);
    return pruefung;
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "spielleitung.h"

#include "engine/term.h"
#include "engine/zufall.h"
#include "scoring/antwort.h"
#include "uebung/uebungsaufgabe.h"

#include <cassert>
#include <utility>

namespace minurix {

namespace {

// at() throws std::out_of_range for a kind number beyond the tally's array instead of writing past
// it.
Uebungszahlen& ZahlenVon(Spielbilanz& bilanz, Uebungsart art) {
    return bilanz.uebung.at(static_cast<std::size_t>(art));
}

} // namespace

std::optional<Tipp> FehlerDerAntwort(const Aufgabe& aufgabe, std::string_view antwort,
                                     Urteil urteil) {
    const std::optional<std::int32_t> zahl = WandleAntwort(antwort);
    // No number, or a right answer, gives no hint; otherwise FindeTipp decides whether a typical
    // mistake explains the value.
    if (!zahl || urteil == Urteil::Richtig) {
        return std::nullopt;
    }
    return FindeTipp(aufgabe, *zahl);
}

Spielleitung::Spielleitung(Zufallsquelle& zufall, std::int32_t startStufe,
                           Uebungseinstellung uebung, Planstand fortsetzung)
    : zufall_(zufall), startStufe_(startStufe), plan_(std::move(uebung), std::move(fortsetzung)) {}

void Spielleitung::Beginne() {
    // The start points are set before ZaehleSpielStart, so the tally records the start level's
    // points and level.
    SpielStart(stand_, startStufe_);
    ZaehleSpielStart(bilanz_, stand_);
    bilanz_.schwerpunkt = plan_.Einstellung().schwerpunkt;
    // This is set here as well as in the initializer, so the first draw after any call of Beginne
    // is handed 2.
    letztesErgebnis_ = 2;
    zufall_.SaeAusUhr();
    // Each step ends by publishing, so VeroeffentlichteBilanz only ever sees the tally between
    // steps.
    Veroeffentliche();
}

void Spielleitung::BeginneAufgabe() {
    assert(phase_ == Phase::Zwischen && "a new exercise only once the last one is over");
    AufgabenStart(stand_);
    ZaehleAufgabe(bilanz_);
    weg_.reset();
    phase_ = Phase::Begonnen;
    Veroeffentliche();
}

const NeueAufgabeErgebnis& Spielleitung::ErzeugeAufgabe(const std::function<void()>& proDurchlauf) {
    assert(phase_ == Phase::Begonnen && "the exercise to draw was begun");
    phase_ = Phase::Erzeugung;
    vorhaben_ = plan_.Naechstes(stand_.stufe, letztesErgebnis_);
    switch (vorhaben_.anlass) {
    case Anlass::Wiederholung: {
        // As it was when it was lost, whatever the level is now.
        aufgabe_ = vorhaben_.aufgabe;
        bool gueltig = true;
        // The stored exercise is rebuilt as it was and needs no generation. The pass is counted as
        // one and proDurchlauf still runs once, as after a generated pass.
        neu_.wert = BaueTerm(aufgabe_, neu_.term, gueltig);
        neu_.durchlaeufe = 1;
        // plan_.Naechstes is steered by this value on the next draw, as it is for a drawn
        // exercise.
        letztesErgebnis_ = neu_.wert;
        if (proDurchlauf) {
            proDurchlauf();
        }
        ++bilanz_.wiederholt;
        break;
    }
    case Anlass::Uebung:
        if (auto uebung = NeueUebungsaufgabe(aufgabe_, letztesErgebnis_, stand_.stufe,
                                             vorhaben_.art, zufall_, proDurchlauf)) {
            neu_ = std::move(*uebung);
            ++ZahlenVon(bilanz_, vorhaben_.art).gestellt;
            break;
        }
        // None found within the bound: an ordinary exercise comes, and the kind stays due.
        vorhaben_ = {};
        [[fallthrough]];
    case Anlass::Gewoehnlich:
        neu_ = NeueAufgabe(aufgabe_, letztesErgebnis_, stand_.stufe, zufall_, proDurchlauf);
        break;
    }
    plan_.Gestellt(vorhaben_);
    phase_ = Phase::Offen;
    Veroeffentliche();
    return neu_;
}

Pruefung Spielleitung::Pruefe(std::string_view antwort) {
    assert(NimmtAntwort() && "a check is made on an open exercise");
    // This is taken before PruefeAntwort, which raises versuch after a wrong answer that leaves
    // another attempt.
    const std::uint8_t versuchVorher = stand_.versuch;
    Pruefung pruefung;
    pruefung.richtigerWert = neu_.wert;
    pruefung.stufeVorher = stand_.stufe;
    // PruefeAntwort updates points, level and attempt in stand_, so the fields read below are the
    // state after the check.
    pruefung.urteil = PruefeAntwort(stand_, aufgabe_, antwort, neu_.wert);
    pruefung.versuch = stand_.versuch;
    pruefung.stufe = stand_.stufe;
    pruefung.punkte = stand_.punkte;
    pruefung.gewonnen = SpielGewonnen(stand_);

    // The mistake is shown as a hint while another attempt follows.
    const std::optional<Tipp> fehler = FehlerDerAntwort(aufgabe_, antwort, pruefung.urteil);
    if (pruefung.urteil == Urteil::FalschNochmal) {
        pruefung.tipp = fehler;
    } else {
        // A solved or lost exercise gets its way. A win ends the game in Gewonnen, while Zwischen
        // lets BeginneAufgabe start the next exercise.
        weg_ = LoesungswegVon(aufgabe_);
        pruefung.weg = weg_;
        phase_ = pruefung.gewonnen ? Phase::Gewonnen : Phase::Zwischen;
    }
    ZaehlePruefung(bilanz_, stand_, pruefung.urteil,
                   pruefung.tipp ? std::optional(pruefung.tipp->fehler) : std::nullopt);
    ZaehleUebung(versuchVorher, pruefung.urteil, fehler);
    Veroeffentliche();
    return pruefung;
}

Spielbilanz Spielleitung::VeroeffentlichteBilanz() const {
    // The copy is made under the lock that Veroeffentliche takes, so a caller on another thread
    // never gets a half-written tally.
    const std::lock_guard sperre(veroeffentlichung_);
    return veroeffentlicht_;
}

void Spielleitung::Veroeffentliche() {
    const std::lock_guard sperre(veroeffentlichung_);
    veroeffentlicht_ = bilanz_;
}

// What the check means for the practice plan, and what the record says of the practice.
void Spielleitung::ZaehleUebung(std::uint8_t versuchVorher, Urteil urteil,
                                std::optional<Tipp> fehler) {
    const bool richtig = urteil == Urteil::Richtig;
    // Only the answer on attempt 1 feeds ErsterVersuch and richtigImErsten; later attempts of the
    // same exercise do not.
    if (versuchVorher == 1) {
        plan_.ErsterVersuch(richtig);
        if (richtig && vorhaben_.anlass == Anlass::Uebung) {
            ++ZahlenVon(bilanz_, vorhaben_.art).richtigImErsten;
        }
    }
    // A mistake of a known kind is counted on every wrong attempt, so one exercise can count
    // several times.
    if (fehler) {
        if (const std::optional<Uebungsart> art = UebungsartVon(fehler->fehler)) {
            plan_.FehlerGemacht(*art);
            ++ZahlenVon(bilanz_, *art).fehler;
        }
    }
    if (urteil == Urteil::FalschVorbei) {
        plan_.Verloren(aufgabe_, neu_.wert);
    }
    if (richtig && vorhaben_.anlass == Anlass::Wiederholung) {
        ++bilanz_.wiederholtGeloest;
    }
    // sicher stays empty for a kind the plan never had due; otherwise it is true once the kind is
    // no longer due.
    for (std::size_t i = 0; i < anzahlUebungsarten; ++i) {
        const auto art = static_cast<Uebungsart>(i);
        bilanz_.uebung.at(i).sicher =
            plan_.JeFaellig(art) ? std::optional(!plan_.Faellig(art)) : std::nullopt;
    }
}

} // namespace minurix

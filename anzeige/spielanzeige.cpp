// SPDX-License-Identifier: GPL-3.0-or-later
#include "spielanzeige.h"

#include "engine/term.h"
#include "spiel/ansagen.h"
#include "spiel/spielleitung.h"
#include "spiel/texte.h"

#include <string>
#include <string_view>
#include <utility>

namespace minurix {

namespace {

constexpr Farbe gruen{0, 128, 0};
constexpr Farbe rot{255, 0, 0};
// What the answer field holds while a new exercise waits for its answer.
constexpr std::string_view offeneAntwort = "?";

} // namespace

Spielanzeige::Spielanzeige(Spielleitung& spiel) : spiel_(spiel) {}

const Anzeige& Spielanzeige::Beginne() {
    NeuerSchritt();
    spiel_.Beginne();
    ZeigeStand(spiel_.Stand().punkte, spiel_.Stand().stufe);
    anzeige_.aufgabeB.markiert = true;
    anzeige_.checkB.aktiv = false;
    anzeige_.korrPSichtbar = false;
    anzeige_.superPSichtbar = false;
    // The first control in tab order that takes the focus.
    anzeige_.fokus = Fokus::AufgabeB;
    return Abgeschlossen();
}

const Anzeige& Spielanzeige::BeginneAufgabe() {
    NeuerSchritt();
    if (!anzeige_.aufgabeB.aktiv) {
        return Abgeschlossen();
    }
    spiel_.BeginneAufgabe();
    begonnen_ = true;
    anzeige_.dokuMSichtbar = false;
    anzeige_.korrPSichtbar = false;
    anzeige_.versuchL = VersuchText(spiel_.Stand().versuch);
    // The background keeps the colour of the last check.
    anzeige_.commentL.clear();
    anzeige_.ergebnisEBeschreibung.clear();
    anzeige_.aufgabeB.aktiv = false;
    anzeige_.checkB.aktiv = true;
    anzeige_.checkB.markiert = true;
    anzeige_.ergebnisENurLesen = false;
    anzeige_.ergebnisESetzen = true;
    anzeige_.ergebnisE = std::string(offeneAntwort);
    anzeige_.fokus = Fokus::ErgebnisE;
    anzeige_.ergebnisEAuswaehlen = true;
    return Abgeschlossen();
}

const Anzeige&
Spielanzeige::ErzeugeAufgabe(const std::function<void(const Baumbild&)>& proDurchlauf) {
    NeuerSchritt();
    if (!begonnen_) {
        return Abgeschlossen();
    }
    begonnen_ = false;
    // Each pass shows its own exercise's tree, without the way and the ring of the last one.
    const NeueAufgabeErgebnis& neu = spiel_.ErzeugeAufgabe([this, &proDurchlauf] {
        wegGezeigt_ = false;
        ring_.reset();
        anzeige_.baum = BaumbildVon(spiel_.AktuelleAufgabe().baumTyp, std::nullopt, std::nullopt);
        if (proDurchlauf) {
            proDurchlauf(anzeige_.baum);
        }
    });
    // The events let in between the passes may have started steps of their own.
    NeuerSchritt();

    const Aufgabe& aufgabe = spiel_.AktuelleAufgabe();
    anzeige_.aL = ZahlText(aufgabe.a);
    anzeige_.bL = ZahlText(aufgabe.b);
    anzeige_.cL = ZahlText(aufgabe.c);
    anzeige_.dL = ZahlText(aufgabe.d);
    anzeige_.rz1L = aufgabe.rz1;
    anzeige_.rz2L = aufgabe.rz2;
    anzeige_.rz3L = aufgabe.rz3;
    anzeige_.rz1Gesprochen = Gesprochen(aufgabe.rz1);
    anzeige_.rz2Gesprochen = Gesprochen(aufgabe.rz2);
    anzeige_.rz3Gesprochen = Gesprochen(aufgabe.rz3);
    anzeige_.termL = neu.term;
    anzeige_.termGesprochen = Gesprochen(neu.term);
    // The value shows in this hidden panel once the exercise is lost.
    anzeige_.korrP = std::to_string(neu.wert);
    const Vorhaben& vorhaben = spiel_.AktuellesVorhaben();
    ZeigeBaumueberschrift(Baumueberschrift(vorhaben, true, std::nullopt));
    anzeige_.ansage = AufgabenAnsage(vorhaben, neu.term);
    return Abgeschlossen();
}

const Anzeige& Spielanzeige::Pruefe(std::string_view antwort) {
    NeuerSchritt();
    // A check while the generation still runs would judge the answer against the last exercise.
    if (!spiel_.NimmtAntwort()) {
        return Abgeschlossen();
    }
    const Pruefung pruefung = spiel_.Pruefe(antwort);
    anzeige_.ergebnisENurLesen = true;
    anzeige_.aufgabeB.aktiv = false;
    anzeige_.checkB.aktiv = false;
    anzeige_.commentLGefaerbt = true;
    anzeige_.commentL = Kommentar(pruefung.urteil);
    switch (pruefung.urteil) {
    case Urteil::Richtig:
        anzeige_.commentLFarbe = gruen;
        anzeige_.aufgabeB = {true, true};
        break;
    case Urteil::FalschNochmal:
        anzeige_.commentLFarbe = rot;
        anzeige_.checkB = {true, true};
        anzeige_.ergebnisENurLesen = false;
        anzeige_.versuchL = VersuchText(pruefung.versuch);
        break;
    case Urteil::FalschVorbei:
        anzeige_.commentLFarbe = rot;
        // The field is editable again under KorrP, which covers it with the right value.
        anzeige_.checkB.markiert = true;
        anzeige_.ergebnisENurLesen = false;
        wegGezeigt_ = true;
        anzeige_.korrPSichtbar = true;
        anzeige_.aufgabeB = {true, true};
        break;
    }

    // The hint's rule stands in the caption, and its node is marked.
    ZeigeBaumueberschrift(Baumueberschrift(
        spiel_.AktuellesVorhaben(), pruefung.urteil == Urteil::FalschNochmal, pruefung.tipp));
    ring_ = pruefung.tipp ? std::optional(pruefung.tipp->knoten) : std::nullopt;
    ZeichneBaum();

    if (pruefung.gewonnen) {
        // Points and level stay as they were; they lie under the victory panel.
        anzeige_.aufgabeB.aktiv = false;
        anzeige_.endeB.markiert = true;
        anzeige_.superPSichtbar = true;
        anzeige_.superL = siegText;
    } else {
        anzeige_.fokus = Fokus::ErgebnisE;
        anzeige_.ergebnisEAuswaehlen = true;
        ZeigeStand(pruefung.punkte, pruefung.stufe);
    }
    anzeige_.ergebnisEBeschreibung = Antwortfeldbeschreibung(pruefung);
    anzeige_.ansage = PruefAnsage(pruefung);
    return Abgeschlossen();
}

const Anzeige& Spielanzeige::SchalteErklaerung() {
    NeuerSchritt();
    anzeige_.dokuMSichtbar = !anzeige_.dokuMSichtbar;
    return Abgeschlossen();
}

const Anzeige& Spielanzeige::SchalteWeg() {
    NeuerSchritt();
    const std::optional<Loesungsweg>& weg = spiel_.Weg();
    if (!weg) {
        return Abgeschlossen();
    }
    wegGezeigt_ = !wegGezeigt_;
    ZeichneBaum();
    anzeige_.ansage = wegGezeigt_ ? WegAnsage(*weg) : std::string(wegAusgeblendet);
    return Abgeschlossen();
}

const Anzeige& Spielanzeige::Beende() {
    NeuerSchritt();
    anzeige_.beendet = true;
    return Abgeschlossen();
}

void Spielanzeige::NeuerSchritt() {
    anzeige_.ergebnisESetzen = false;
    anzeige_.ergebnisE.clear();
    anzeige_.fokus = Fokus::Bleibt;
    anzeige_.ergebnisEAuswaehlen = false;
    anzeige_.ansage.clear();
    anzeige_.beendet = false;
}

const Anzeige& Spielanzeige::Abgeschlossen() {
    anzeige_.enterZiel = EnterZiel(anzeige_, Knopf::Keiner);
    anzeige_.ersatzfokus =
        anzeige_.enterZiel == Knopf::AufgabeB ? Fokus::AufgabeB : Fokus::ErgebnisE;
    return anzeige_;
}

void Spielanzeige::ZeigeStand(std::int32_t punkte, std::int32_t stufe) {
    anzeige_.punkteL = std::to_string(punkte);
    anzeige_.levelL = std::to_string(stufe);
}

void Spielanzeige::ZeigeBaumueberschrift(std::string text) {
    // A line of the caption is a pixel higher than the label: standing on the label's bottom, a
    // sentence loses only empty space above its letters, not the tails of its p and g.
    anzeige_.baumLUnten = text != termbaumText;
    anzeige_.baumL = std::move(text);
}

void Spielanzeige::ZeichneBaum() {
    anzeige_.baum = BaumbildVon(spiel_.AktuelleAufgabe().baumTyp,
                                wegGezeigt_ ? spiel_.Weg() : std::nullopt, ring_);
}

} // namespace minurix

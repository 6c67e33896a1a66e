// SPDX-License-Identifier: GPL-3.0-or-later
#include "berichtpruefung.h"

#include "engine/aufgabe.h"
#include "engine/term.h"
#include "lernplattform/fortsetzung.h"
#include "spiel/spielleitung.h"

#include <array>
#include <optional>

namespace minurix::klassenraum {

namespace {

// The highest level that poses an exercise: level 5 is the victory.
constexpr std::int32_t hoechsteStufe = 4;
constexpr std::size_t meisteVersuche = 3;

// In the order of the operator numbers.
constexpr std::array<std::string_view, 4> operatorNamen{"Addition", "Subtraktion", "Multiplikation",
                                                        "Division"};

std::string Zitiert(std::string_view text) {
    std::string zitat = "\u201e";
    return zitat.append(text).append("\u201c");
}

// Why the level cannot pose the exercise, for an exercise it cannot pose.
std::string WarumNichtZiehbar(const Aufgabe& aufgabe, std::int32_t stufe) {
    const std::string dieStufe = "Stufe " + std::to_string(stufe);
    const Zahlenbereich bereich = ZahlenDerStufe(stufe);
    for (const std::int32_t zahl : {aufgabe.a, aufgabe.b, aufgabe.c, aufgabe.d}) {
        if (zahl < bereich.kleinste || zahl > bereich.groesste) {
            return "Die Zahl " + std::to_string(zahl) + " liegt nicht im Zahlenraum von " +
                   dieStufe + " (" + std::to_string(bereich.kleinste) + " bis " +
                   std::to_string(bereich.groesste) + ").";
        }
    }
    for (const std::uint8_t op : {aufgabe.op1, aufgabe.op2, aufgabe.op3}) {
        if (op >= operatorNamen.size()) {
            return "Das Rechenzeichen " + std::to_string(op) + " gibt es nicht.";
        }
        if (op > HoechsterOperator(stufe)) {
            return "Auf " + dieStufe + " gibt es keine " + std::string(operatorNamen.at(op)) + ".";
        }
    }
    if (aufgabe.baumTyp >= anzahlBaumformen) {
        return "Die Baumform " + std::to_string(aufgabe.baumTyp) + " gibt es nicht.";
    }
    return "Eine Division der Aufgabe geht nicht auf.";
}

// A lost exercise comes back as it was, whatever the level is now: it was drawn at some level.
bool IrgendwoZiehbar(const Aufgabe& aufgabe) {
    for (std::int32_t stufe = 1; stufe <= hoechsteStufe; ++stufe) {
        if (Ziehbar(aufgabe, stufe)) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> WarumNichtGestellt(const Aufgabenbericht& bericht) {
    if (bericht.stufe < 1 || bericht.stufe > hoechsteStufe) {
        return "Die Stufe " + std::to_string(bericht.stufe) + " stellt keine Aufgabe; es gibt " +
               "nur die Stufen 1 bis 4.";
    }
    if (bericht.punkte < 0) {
        return std::string("Die Punkte k\u00f6nnen nicht negativ sein.");
    }
    Spielstand stand{bericht.punkte, 1, 1};
    BerechneStufe(stand);
    if (stand.stufe != bericht.stufe) {
        return std::to_string(bericht.punkte) + " Punkte geben Stufe " +
               std::to_string(stand.stufe) + ", nicht Stufe " + std::to_string(bericht.stufe) + ".";
    }
    if (bericht.anlass == Anlass::Wiederholung) {
        if (!IrgendwoZiehbar(bericht.aufgabe)) {
            return "Diese Aufgabe stellt keine Stufe: " +
                   WarumNichtZiehbar(bericht.aufgabe, hoechsteStufe);
        }
    } else if (!Ziehbar(bericht.aufgabe, bericht.stufe)) {
        // A generation's fallback, a - b - c + d in shape 0 with the numbers of the level's last
        // draw, passes as any draw does, and is accepted: its numbers are the level's, every level
        // subtracts and adds, and it divides nothing, so its verdicts and points follow from the
        // exercise alone. What the usual rules would refuse of it, a value equal to the last
        // exercise's (pass 2001 keeps one), lies between two exercises: no report shows it, and
        // neither the score nor the check of the answers depends on it.
        return WarumNichtZiehbar(bericht.aufgabe, bericht.stufe);
    }
    if (bericht.anlass != Anlass::Uebung) {
        if (bericht.art) {
            return std::string("Nur eine \u00dcbungsaufgabe nennt eine Art.");
        }
        return std::nullopt;
    }
    if (!bericht.art) {
        return std::string("Eine \u00dcbungsaufgabe muss ihre Art nennen.");
    }
    const std::string art = Zitiert(UebungsartName(*bericht.art));
    if (!KannUeben(bericht.stufe, *bericht.art)) {
        return "Stufe " + std::to_string(bericht.stufe) + " \u00fcbt " + art + " nicht.";
    }
    if (!Uebt(bericht.aufgabe, *bericht.art)) {
        return "Die Aufgabe \u00fcbt " + art + " nicht.";
    }
    return std::nullopt;
}

std::optional<std::string> WarumVersucheFalsch(const std::vector<Versuch>& versuche) {
    if (versuche.empty()) {
        return std::string("Der Bericht enth\u00e4lt keinen Versuch.");
    }
    if (versuche.size() > meisteVersuche) {
        return "Eine Aufgabe hat h\u00f6chstens drei Versuche, der Bericht hat " +
               std::to_string(versuche.size()) + ".";
    }
    for (std::size_t i = 1; i < versuche.size(); ++i) {
        if (versuche[i].ms < versuche[i - 1].ms) {
            return "Der " + std::to_string(i + 1) + ". Versuch kam vor dem " + std::to_string(i) +
                   ".";
        }
    }
    return std::nullopt;
}

} // namespace

std::variant<Urteilsfolge, std::string> PruefeBericht(const Aufgabenbericht& bericht) {
    if (std::optional<std::string> grund = WarumNichtGestellt(bericht)) {
        return *std::move(grund);
    }
    if (std::optional<std::string> grund = WarumVersucheFalsch(bericht.versuche)) {
        return *std::move(grund);
    }
    if (!bericht.plan.empty() && !FortsetzungAus(bericht.plan)) {
        return std::string("Der \u00dcbungsplan im Feld \u201eplan\u201c l\u00e4sst sich nicht "
                           "lesen.");
    }

    Aufgabe aufgabe = bericht.aufgabe;
    bool gueltig = true;
    const std::int32_t wert = TermWert(aufgabe, gueltig);
    Spielstand stand{bericht.punkte, bericht.stufe, 1};
    AufgabenStart(stand);
    Urteilsfolge folge;
    for (std::size_t i = 0; i < bericht.versuche.size(); ++i) {
        if (!folge.urteile.empty() && folge.urteile.back() != Urteil::FalschNochmal) {
            return "Nach dem " + std::to_string(i) +
                   ". Versuch ist die Aufgabe vorbei; ein weiterer Versuch folgt nicht.";
        }
        const std::string& getippt = bericht.versuche[i].getippt;
        const Urteil urteil = PruefeAntwort(stand, aufgabe, getippt, wert);
        folge.urteile.push_back(urteil);
        if (const std::optional<Tipp> fehler = FehlerDerAntwort(aufgabe, getippt, urteil)) {
            if (const std::optional<Uebungsart> art = UebungsartVon(fehler->fehler)) {
                folge.fehlerarten.push_back(*art);
            }
        }
    }
    const Urteil letztes = folge.urteile.back();
    folge.punkteNachher = stand.punkte;
    folge.stufeNachher = stand.stufe;
    folge.geloest = letztes == Urteil::Richtig;
    folge.verloren = letztes == Urteil::FalschVorbei;
    folge.offen = letztes == Urteil::FalschNochmal;
    folge.gewonnen = SpielGewonnen(stand);
    return folge;
}

} // namespace minurix::klassenraum

// SPDX-License-Identifier: GPL-3.0-or-later
#include "fehlrechnung.h"

#include "auswertung.h"
#include "engine/aufgabe.h"
#include "engine/term.h"

#include <algorithm>
#include <optional>

namespace minurix {

namespace {

// The engine's arithmetic for an operation that cannot fail: a sum or a difference.
std::int32_t Strich(std::int32_t x, std::int32_t y, std::uint8_t op) {
    bool gueltig = true;
    return Rechne(x, y, op, gueltig);
}

// A slip at one operation: what the pupil computes there instead, and the rule it breaks.
struct Patzer {
    Fehler fehler;
    std::int32_t wert;
};

// The sign rule broken: the size right, the sign turned. Only where a factor is negative; with
// two positive factors nobody takes plus for minus.
std::optional<Patzer> VorzeichenPatzer(const Schritt& s) {
    const bool punkt = s.op == 2 || s.op == 3;
    if (!punkt || s.links == 0 || s.rechts == 0 || (s.links > 0 && s.rechts > 0)) {
        return std::nullopt;
    }
    const bool mal = s.op == 2;
    Fehler fehler;
    if (s.links < 0 && s.rechts < 0) {
        fehler = mal ? Fehler::MinusMalMinus : Fehler::MinusDurchMinus;
    } else if (s.links < 0) {
        fehler = mal ? Fehler::MinusMalPlus : Fehler::MinusDurchPlus;
    } else {
        fehler = mal ? Fehler::PlusMalMinus : Fehler::PlusDurchMinus;
    }
    return Patzer{fehler, Strich(0, s.ergebnis, 1)};
}

// x – (-y) worked as x – y: the negative number taken away by its size.
std::optional<Patzer> MinusNegativPatzer(const Schritt& s) {
    if (s.op != 1 || s.rechts >= 0) {
        return std::nullopt;
    }
    return Patzer{Fehler::MinusNegativeZahl, Strich(s.links, s.rechts, 0)};
}

// x + (-y) worked as x + y: the negative number added by its size.
std::optional<Patzer> PlusNegativPatzer(const Schritt& s) {
    if (s.op != 0 || s.rechts >= 0) {
        return std::nullopt;
    }
    return Patzer{Fehler::PlusNegativeZahl, Strich(s.links, s.rechts, 1)};
}

using PatzerAn = std::optional<Patzer> (*)(const Schritt&);

// This slip at each operation, bottom-up, where it changes the value.
void SchrittFehler(const Aufgabe& aufgabe, const Loesungsweg& weg, PatzerAn patzerAn,
                   std::vector<Fehlrechnung>& liste) {
    const Baumplan& plan = PlanVon(aufgabe.baumTyp);
    const std::int32_t richtig = weg.back().ergebnis;
    for (std::size_t i = 0; i < weg.size(); ++i) {
        const std::optional<Patzer> patzer = patzerAn(weg[i]);
        if (!patzer) {
            continue;
        }
        const std::optional<std::int32_t> falsch = Werte(aufgabe, plan, Ersatz{i, patzer->wert});
        if (falsch && *falsch != richtig) {
            liste.push_back({Tipp{patzer->fehler, weg[i].knoten}, *falsch});
        }
    }
}

constexpr int Rang(std::uint8_t op) {
    return IstStrichOp(op) ? 0 : 1;
}

// The shape the numbers and signs take without brackets, with Punkt vor Strich and, among
// equals, left before right: the operator worked last is the rightmost of the lowest rank.
std::uint8_t FormOhneKlammern(const Aufgabe& aufgabe) {
    const int r1 = Rang(aufgabe.op1);
    const int r2 = Rang(aufgabe.op2);
    const int r3 = Rang(aufgabe.op3);
    if (r3 <= r1 && r3 <= r2) {
        return r2 <= r1 ? 0 : 3; // (.. op3 d): ((a op1 b) op2 c) or (a op1 (b op2 c))
    }
    if (r2 <= r1) {
        return 1; // (a op1 b) op2 (c op3 d)
    }
    return r3 <= r2 ? 4 : 2; // a op1 (..): ((b op2 c) op3 d) or (b op2 (c op3 d))
}

// The exercise worked in the wrong shape. The hint marks the first operation of the right
// working that the wrong one never computes.
void FormFehler(const Aufgabe& aufgabe, std::int32_t richtig, std::uint8_t falscheForm,
                Fehler fehler, std::vector<Fehlrechnung>& liste) {
    const Baumplan& falscherPlan = PlanVon(falscheForm);
    const std::optional<std::int32_t> falsch = Werte(aufgabe, falscherPlan);
    if (!falsch || *falsch == richtig) {
        return;
    }
    for (const Verknuepfung& v : PlanVon(aufgabe.baumTyp)) {
        const bool auchFalsch =
            std::any_of(falscherPlan.begin(), falscherPlan.end(),
                        [&](const Verknuepfung& w) { return w.von == v.von && w.bis == v.bis; });
        if (!auchFalsch) {
            liste.push_back({Tipp{fehler, v.knoten}, *falsch});
            return;
        }
    }
    // Two plans with the same spans are the same tree and give the same value.
}

} // namespace

std::vector<Fehlrechnung> Fehlrechnungen(const Aufgabe& aufgabe) {
    std::vector<Fehlrechnung> liste;
    const Rechenweg richtigerWeg = RechneDurch(aufgabe, PlanVon(aufgabe.baumTyp));
    if (!richtigerWeg.gueltig) {
        return liste;
    }
    const std::int32_t richtig = richtigerWeg.schritte.back().ergebnis;
    for (const PatzerAn patzer : {&VorzeichenPatzer, &MinusNegativPatzer, &PlusNegativPatzer}) {
        SchrittFehler(aufgabe, richtigerWeg.schritte, patzer, liste);
    }
    FormFehler(aufgabe, richtig, 0, Fehler::VonLinksNachRechts, liste);
    FormFehler(aufgabe, richtig, FormOhneKlammern(aufgabe), Fehler::KlammernWeggelassen, liste);
    // The value 0 has no sign to get wrong, nor has the least 32-bit value, its own negation.
    const std::int32_t gegenzahl = Strich(0, richtig, 1);
    if (gegenzahl != richtig) {
        liste.push_back({Tipp{Fehler::Vorzeichen, Knoten::Wurzel}, gegenzahl});
    }
    return liste;
}

} // namespace minurix

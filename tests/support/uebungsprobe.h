// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/aufgabe.h"
#include "handrechnung.h"
#include "lernhilfe/uebungsart.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace minurix::testhilfe {

// The four numbers and three signs read without any brackets: products and quotients first,
// from left to right, then sums and differences from left to right. Empty when a division does
// not come out even.
inline std::optional<std::int32_t> OhneKlammern(const Aufgabe& aufgabe) {
    const std::array<std::int64_t, 4> zahlen{aufgabe.a, aufgabe.b, aufgabe.c, aufgabe.d};
    const std::array<std::uint8_t, 3> ops{aufgabe.op1, aufgabe.op2, aufgabe.op3};
    std::vector<std::int64_t> glieder{zahlen[0]};
    std::vector<std::uint8_t> striche;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const std::int64_t zahl = zahlen[i + 1];
        if (ops[i] == 2) {
            glieder.back() *= zahl;
        } else if (ops[i] == 3) {
            if (zahl == 0 || glieder.back() % zahl != 0) {
                return std::nullopt;
            }
            glieder.back() /= zahl;
        } else {
            glieder.push_back(zahl);
            striche.push_back(ops[i]);
        }
    }
    std::int64_t wert = glieder[0];
    for (std::size_t i = 0; i < striche.size(); ++i) {
        wert = striche[i] == 0 ? wert + glieder[i + 1] : wert - glieder[i + 1];
    }
    return static_cast<std::int32_t>(wert);
}

// Whether the exercise practises the kind, worked out by hand apart from the code under test:
// every single slip of the kind, at each operation of the right working, or for the order of
// operations the working from left to right and the one without brackets, and whether one of
// them gives a value, all its divisions even, other than the right one.
inline bool UebtVonHand(const Aufgabe& aufgabe, Uebungsart art) {
    const std::optional<Handweg> weg = RechneVonHand(aufgabe);
    if (!weg) {
        return false;
    }
    const std::int64_t richtig = weg->back().ergebnis;
    const auto anders = [&](std::optional<std::int64_t> wert) { return wert && *wert != richtig; };
    if (art == Uebungsart::Rechenreihenfolge) {
        Aufgabe vonLinks = aufgabe;
        vonLinks.baumTyp = 0;
        return anders(WertVonHand(vonLinks)) || anders(OhneKlammern(aufgabe));
    }
    for (std::size_t i = 0; i < weg->size(); ++i) {
        const Handschritt& s = (*weg)[i];
        std::optional<std::int64_t> patzer;
        if (art == Uebungsart::Vorzeichenregel && (s.op == 2 || s.op == 3) &&
            (s.links < 0 || s.rechts < 0)) {
            patzer = -s.ergebnis;
        } else if (art == Uebungsart::MinusNegativeZahl && s.op == 1 && s.rechts < 0) {
            patzer = s.links + s.rechts; // x – (-y) as x – y
        } else if (art == Uebungsart::PlusNegativeZahl && s.op == 0 && s.rechts < 0) {
            patzer = s.links - s.rechts; // x + (-y) as x + y
        }
        if (patzer && anders(WertVonHand(aufgabe, Patzer{i, *patzer}))) {
            return true;
        }
    }
    return false;
}

} // namespace minurix::testhilfe

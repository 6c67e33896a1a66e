// SPDX-License-Identifier: GPL-3.0-or-later
#include "auswertung.h"

#include "engine/aufgabe.h"
#include "engine/term.h"

#include <cassert>

namespace minurix {

namespace {

// Indexed by baumTyp; the steps in the order a pupil works them out.
constexpr std::array<Baumplan, 5> plaene{{
    // ((a op1 b) op2 c) op3 d
    {{{0, 1, 1, Knoten::LinksUnten}, {0, 2, 2, Knoten::LinksOben}, {0, 3, 3, Knoten::Wurzel}}},
    // (a op1 b) op2 (c op3 d)
    {{{0, 1, 1, Knoten::LinksUnten}, {2, 3, 3, Knoten::RechtsUnten}, {0, 2, 3, Knoten::Wurzel}}},
    // a op1 (b op2 (c op3 d))
    {{{2, 3, 3, Knoten::RechtsUnten}, {1, 2, 3, Knoten::RechtsOben}, {0, 1, 3, Knoten::Wurzel}}},
    // (a op1 (b op2 c)) op3 d
    {{{1, 2, 2, Knoten::Mitte}, {0, 1, 2, Knoten::LinksOben}, {0, 3, 3, Knoten::Wurzel}}},
    // a op1 ((b op2 c) op3 d)
    {{{1, 2, 2, Knoten::Mitte}, {1, 3, 3, Knoten::RechtsOben}, {0, 1, 3, Knoten::Wurzel}}},
}};

} // namespace

const Baumplan& PlanVon(std::uint8_t baumTyp) {
    return plaene[baumTyp < plaene.size() ? baumTyp : plaene.size() - 1];
}

std::uint8_t OperatorBei(const Aufgabe& aufgabe, std::uint8_t teil) {
    assert(teil >= 1 && teil <= 3);
    return teil == 1 ? aufgabe.op1 : teil == 2 ? aufgabe.op2 : aufgabe.op3;
}

Rechenweg RechneDurch(const Aufgabe& aufgabe, const Baumplan& plan, std::optional<Ersatz> ersatz) {
    // The value of each span von..bis once it is worked out; the single numbers from the start.
    std::array<std::array<std::int32_t, 4>, 4> wert{};
    wert[0][0] = aufgabe.a;
    wert[1][1] = aufgabe.b;
    wert[2][2] = aufgabe.c;
    wert[3][3] = aufgabe.d;
    Rechenweg weg;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const Verknuepfung& v = plan[i];
        Schritt& schritt = weg.schritte[i];
        schritt.links = wert[v.von][v.teil - 1];
        schritt.op = OperatorBei(aufgabe, v.teil);
        schritt.rechts = wert[v.teil][v.bis];
        schritt.ergebnis = Rechne(schritt.links, schritt.rechts, schritt.op, weg.gueltig);
        if (ersatz && ersatz->schritt == i) {
            schritt.ergebnis = ersatz->wert;
        }
        schritt.knoten = v.knoten;
        wert[v.von][v.bis] = schritt.ergebnis;
    }
    return weg;
}

std::optional<std::int32_t> Werte(const Aufgabe& aufgabe, const Baumplan& plan,
                                  std::optional<Ersatz> ersatz) {
    const Rechenweg weg = RechneDurch(aufgabe, plan, ersatz);
    if (!weg.gueltig) {
        return std::nullopt;
    }
    return weg.schritte.back().ergebnis;
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "aufgabe.h"

#include "term.h"
#include "zufall.h"

#include <algorithm>
#include <cassert>

namespace minurix {

namespace {

// Throws per level, read through OperatorAusWurf: level 1's 0..19 give only + and –, level 2's
// 20..23 add multiplication, level 3's 24, 28 and 29 divide and 25..27 multiply, and level 4's
// 30..32 divide too.
std::int32_t SpanneDerOperatoren(std::int32_t stufe) {
    switch (stufe) {
    case 1:
        return 20;
    case 2:
        return 24;
    case 3:
        return 30;
    default:
        return 33;
    }
}

// Out of every span: 7 values add, 13 subtract, the rest multiply or divide.
std::uint8_t OperatorAusWurf(std::int32_t wurf) {
    if (wurf < 7) {
        return 0;
    }
    if (wurf < 20) {
        return 1;
    }
    if (wurf == 24 || wurf >= 28) {
        return 3;
    }
    return 2;
}

// The count of numbers a level draws, from -breite / 2 on. It is byte arithmetic; at levels 1..4
// it is 20, 28, 36 or 44 and never 0.
std::uint8_t BreiteDerZahlen(std::int32_t stufe) {
    // stufe is cut to a byte before it is multiplied.
    return static_cast<std::uint8_t>(8 * static_cast<std::uint8_t>(stufe) + 12);
}

} // namespace

Zahlenbereich ZahlenDerStufe(std::int32_t stufe) {
    assert(stufe >= 1 && stufe <= 4);
    const std::int32_t breite = BreiteDerZahlen(stufe);
    // The range is as wide as breite and begins at its negative half, e.g. 20 gives -10..9.
    return {-(breite / 2), breite - 1 - breite / 2};
}

std::uint8_t HoechsterOperator(std::int32_t stufe) {
    assert(stufe >= 1 && stufe <= 4);
    // The last throw of the span is the first to give the level's highest operator.
    std::uint8_t hoechster = 0;
    // Scanning the span rather than keeping a table follows any change there: level 1 gives 1,
    // level 2 gives 2, levels 3 and 4 give 3.
    for (std::int32_t wurf = 0; wurf < SpanneDerOperatoren(stufe); ++wurf) {
        hoechster = std::max(hoechster, OperatorAusWurf(wurf));
    }
    return hoechster;
}

Operator ZufallsOperator(std::int32_t stufe, Zufallsquelle& zufall) {
    const std::uint8_t nummer = OperatorAusWurf(zufall.Zufall(SpanneDerOperatoren(stufe)));
    return {nummer, Rechenzeichen[nummer]};
}

void ZufallsAufgabe(Aufgabe& aufgabe, std::int32_t stufe, Zufallsquelle& zufall) {
    const std::uint8_t breite = BreiteDerZahlen(stufe);
    const std::int32_t haelfte = breite / 2;
    // Each number is a throw in 0..breite-1 shifted down by half, e.g. at level 1 throw 0 gives
    // -10 and throw 19 gives 9.
    auto zahl = [&] { return zufall.Zufall(breite) - haelfte; };

    aufgabe.a = zahl();
    aufgabe.b = zahl();
    aufgabe.c = zahl();
    aufgabe.d = zahl();

    const Operator erster = ZufallsOperator(stufe, zufall);
    aufgabe.op1 = erster.nummer;
    aufgabe.rz1 = erster.zeichen;
    const Operator zweiter = ZufallsOperator(stufe, zufall);
    aufgabe.op2 = zweiter.nummer;
    aufgabe.rz2 = zweiter.zeichen;
    const Operator dritter = ZufallsOperator(stufe, zufall);
    aufgabe.op3 = dritter.nummer;
    aufgabe.rz3 = dritter.zeichen;

    aufgabe.baumTyp = static_cast<std::uint8_t>(zufall.Zufall(anzahlBaumformen));
}

bool Ziehbar(const Aufgabe& aufgabe, std::int32_t stufe) {
    const Zahlenbereich bereich = ZahlenDerStufe(stufe);
    const std::uint8_t hoechster = HoechsterOperator(stufe);
    const auto imBereich = [&](std::int32_t zahl) {
        return zahl >= bereich.kleinste && zahl <= bereich.groesste;
    };
    if (!imBereich(aufgabe.a) || !imBereich(aufgabe.b) || !imBereich(aufgabe.c) ||
        !imBereich(aufgabe.d) || aufgabe.op1 > hoechster || aufgabe.op2 > hoechster ||
        aufgabe.op3 > hoechster || aufgabe.baumTyp >= anzahlBaumformen) {
        return false;
    }
    // TermWert takes the exercise by non-const reference, hence the copy; as gueltig is true on
    // entry no fallback replaces it, and only an inexact division or one by zero clears it.
    Aufgabe probe = aufgabe;
    bool gueltig = true;
    static_cast<void>(TermWert(probe, gueltig));
    return gueltig;
}

} // namespace minurix

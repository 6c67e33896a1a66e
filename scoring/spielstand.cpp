// SPDX-License-Identifier: GPL-3.0-or-later
#include "spielstand.h"

#include "antwort.h"
#include "engine/aufgabe.h"

#include <cassert>
#include <cmath>
#include <cstdlib>

namespace minurix {

namespace {

// Larger values earn more; note that the absolute value is taken after adding 1, so values
// from -79 to -40 earn nothing.
std::int64_t Groessenfaktor(std::int32_t richtigerWert) {
    return std::llabs(std::int64_t{richtigerWert / 40} + 1);
}

std::int64_t Operatorfaktor(const Aufgabe& aufgabe) {
    return std::int64_t{aufgabe.op1} + aufgabe.op2 + aufgabe.op3 + 1;
}

// A wrong answer keeps 4/5, then 3/5, then 2/5 of the points, each step rounded.
std::int32_t NachFehler(std::int32_t punkte, std::uint8_t versuch) {
    const double rest = static_cast<double>(std::int64_t{punkte} * (5 - versuch)) / 5.0;
    return static_cast<std::int32_t>(std::lround(rest));
}

} // namespace

std::int32_t UntergrenzeDerStufe(std::int32_t stufe) {
    assert(stufe >= 1 && stufe <= 5);
    // The level table, the one place that names its bounds.
    constexpr std::int32_t untergrenzen[] = {0, 12, 25, 75, 500};
    return untergrenzen[stufe - 1];
}

void SpielStart(Spielstand& stand, std::int32_t startStufe) {
    assert(startStufe >= 1 && startStufe <= 4 && "a game that starts won is no game");
    stand.punkte = UntergrenzeDerStufe(startStufe);
    BerechneStufe(stand);
}

void AufgabenStart(Spielstand& stand) {
    stand.versuch = 1;
}

Urteil PruefeAntwort(Spielstand& stand, const Aufgabe& aufgabe, std::string_view antwort,
                     std::int32_t richtigerWert) {
    const std::int32_t zahl = WandleAntwort(antwort).value_or(0);
    Urteil urteil = Urteil::Richtig;
    if (zahl == richtigerWert) {
        const std::int64_t gewinn =
            Groessenfaktor(richtigerWert) * Operatorfaktor(aufgabe) * stand.stufe;
        stand.punkte = static_cast<std::int32_t>(stand.punkte + gewinn);
    } else {
        stand.punkte = NachFehler(stand.punkte, stand.versuch);
        if (stand.versuch >= 3) {
            urteil = Urteil::FalschVorbei;
        } else {
            ++stand.versuch;
            urteil = Urteil::FalschNochmal;
        }
    }
    BerechneStufe(stand);
    return urteil;
}

void BerechneStufe(Spielstand& stand) {
    stand.stufe = 1;
    while (stand.stufe < 5 && stand.punkte >= UntergrenzeDerStufe(stand.stufe + 1)) {
        ++stand.stufe;
    }
}

bool SpielGewonnen(const Spielstand& stand) {
    return stand.stufe > 4;
}

} // namespace minurix

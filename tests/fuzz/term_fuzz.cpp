// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/aufgabe.h"
#include "engine/term.h"
#include "lernhilfe/loesungsweg.h"
#include "lernhilfe/tipp.h"
#include "tests/support/term_leser.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace minurix;

// The input, nine bytes (shorter inputs are padded with zeros, longer ones cut):
//   0..3  a, b, c, d as byte % 44 - 22, the numbers the game can draw at any level
//   4..6  op1, op2, op3, any byte
//   7     baumTyp, any byte
//   8     bit 0: gueltig on entry
constexpr std::size_t Laenge = 9;

void Verlange(bool bedingung, const char* regel, const Aufgabe& aufgabe, const std::string& term) {
    if (bedingung) {
        return;
    }
    std::fprintf(stderr,
                 "%s\n  a b c d = %d %d %d %d, ops = %u %u %u, baumTyp = %u\n  term \"%s\"\n",
                 regel, aufgabe.a, aufgabe.b, aufgabe.c, aufgabe.d, aufgabe.op1, aufgabe.op2,
                 aufgabe.op3, aufgabe.baumTyp, term.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::uint8_t bytes[Laenge] = {};
    for (std::size_t i = 0; i < Laenge && i < groesse; ++i) {
        bytes[i] = daten[i];
    }
    auto zahl = [](std::uint8_t byte) { return static_cast<std::int32_t>(byte % 44) - 22; };

    Aufgabe aufgabe;
    aufgabe.a = zahl(bytes[0]);
    aufgabe.b = zahl(bytes[1]);
    aufgabe.c = zahl(bytes[2]);
    aufgabe.d = zahl(bytes[3]);
    aufgabe.op1 = bytes[4];
    aufgabe.op2 = bytes[5];
    aufgabe.op3 = bytes[6];
    aufgabe.rz1 = ZeichenVon(aufgabe.op1);
    aufgabe.rz2 = ZeichenVon(aufgabe.op2);
    aufgabe.rz3 = ZeichenVon(aufgabe.op3);
    aufgabe.baumTyp = bytes[7];
    const bool gueltigVorher = (bytes[8] & 1) != 0;

    const Aufgabe vorher = aufgabe;
    std::string term = "nicht geleert";
    bool gueltig = gueltigVorher;
    const std::int32_t wert = BaueTerm(aufgabe, term, gueltig);

    Verlange(aufgabe.a == vorher.a && aufgabe.b == vorher.b && aufgabe.c == vorher.c &&
                 aufgabe.d == vorher.d,
             "the numbers changed", aufgabe, term);
    if (!gueltigVorher) {
        // The fallback a - b - c + d in shape 0, which cannot fail.
        Verlange(aufgabe.baumTyp == 0 && aufgabe.op1 == 1 && aufgabe.op2 == 1 && aufgabe.op3 == 0,
                 "gueltig false on entry did not give the fallback exercise", aufgabe, term);
        Verlange(gueltig, "the fallback exercise left gueltig false", aufgabe, term);
    } else {
        Verlange(aufgabe.baumTyp == vorher.baumTyp && aufgabe.op1 == vorher.op1 &&
                     aufgabe.op2 == vorher.op2 && aufgabe.op3 == vorher.op3,
                 "a valid entry changed the exercise", aufgabe, term);
    }

    // The way the game shows ends in the value built, whatever the operators and the shape, and
    // the hints never take that value for a mistake.
    Verlange(LoesungswegVon(aufgabe).back().ergebnis == wert,
             "the solution path ends in another value", aufgabe, term);
    Verlange(!FindeTipp(aufgabe, wert), "the value built gets a hint", aufgabe, term);

    const bool bekannt =
        aufgabe.op1 <= 3 && aufgabe.op2 <= 3 && aufgabe.op3 <= 3 && aufgabe.baumTyp <= 4;
    if (!bekannt) {
        return 0;
    }
    Verlange(aufgabe.rz1 == Rechenzeichen[aufgabe.op1] &&
                 aufgabe.rz2 == Rechenzeichen[aufgabe.op2] &&
                 aufgabe.rz3 == Rechenzeichen[aufgabe.op3],
             "a sign differs from its operator number", aufgabe, term);
    Verlange(termleser::OhneKlammern(term) == termleser::Reihenfolge(aufgabe),
             "the term does not read a rz1 b rz2 c rz3 d without its brackets", aufgabe, term);
    Verlange(termleser::KlammernStimmen(term), "the brackets do not match or nest", aufgabe, term);

    const bool teilt = aufgabe.op1 == 3 || aufgabe.op2 == 3 || aufgabe.op3 == 3;
    Verlange(gueltig || teilt, "gueltig cleared without a division", aufgabe, term);
    if (gueltig) {
        // The value the pupil reads off the text, brackets and order of operations included.
        const auto gelesen = termleser::WertDesTexts(term);
        Verlange(gelesen.has_value(), "the term text cannot be read", aufgabe, term);
        Verlange(*gelesen == termleser::Bruch{wert, 1}, "the value differs from the text's",
                 aufgabe, term);
    }
    return 0;
}

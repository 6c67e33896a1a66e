// SPDX-License-Identifier: GPL-3.0-or-later
// Soak of the exercise engine: many generations at every level with the program's random
// engine, each accepted exercise checked against the rules of the game. Prints its seed and what
// it checked, and exits non-zero on any failure; MINURIX_SEED replays a run.
// Usage: engine_soak [generations per level, default 1000000]

#include "engine/aufgabe.h"
#include "engine/generierung.h"
#include "engine/term.h"
#include "lernhilfe/loesungsweg.h"
#include "lernhilfe/tipp.h"
#include "tests/support/handrechnung.h"
#include "tests/support/saat.h"
#include "tests/support/saat_zufall.h"
#include "tests/support/term_leser.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace minurix;

struct Stufenregel {
    std::int32_t stufe;
    std::int32_t kleinste; // the numbers' range
    std::int32_t groesste;
    std::uint8_t hoechsterOp; // 1: + and – only, 2: • too, 3: : too
};

constexpr Stufenregel Regeln[] = {
    {1, -10, 9, 1},
    {2, -14, 13, 2},
    {3, -18, 17, 3},
    {4, -22, 21, 3},
};

// Failures beyond this many are counted but not printed.
constexpr long GedruckteFehler = 20;

struct Zaehler {
    long generationen = 0;
    long durchlaeufe = 0;
    int meisteDurchlaeufe = 0;
    long ersatz = 0; // accepted from pass 2000 or 2001
    long fehler = 0;
    std::int64_t groessterBetrag = 0;
};

class Pruefer {
public:
    Pruefer(const Stufenregel& regel, Zaehler& zaehler) : regel_(regel), zaehler_(zaehler) {}

    void Pruefe(const Aufgabe& aufgabe, const NeueAufgabeErgebnis& ergebnis,
                std::int32_t vorigerWert, int gezaehlteDurchlaeufe) {
        aufgabe_ = &aufgabe;
        ergebnis_ = &ergebnis;

        Verlange(ergebnis.durchlaeufe >= 1 && ergebnis.durchlaeufe <= LetzterDurchlauf,
                 "the pass count is outside 1..2001");
        Verlange(gezaehlteDurchlaeufe == ergebnis.durchlaeufe,
                 "the per-pass action did not run once per pass");
        Verlange(ergebnis.wert != vorigerWert || ergebnis.durchlaeufe == LetzterDurchlauf,
                 "the value repeats the previous one before pass 2001");

        for (const std::int32_t zahl : {aufgabe.a, aufgabe.b, aufgabe.c, aufgabe.d}) {
            Verlange(zahl >= regel_.kleinste && zahl <= regel_.groesste,
                     "a number lies outside the level's range");
        }
        for (const auto& [op, zeichen] :
             {std::pair{aufgabe.op1, aufgabe.rz1}, std::pair{aufgabe.op2, aufgabe.rz2},
              std::pair{aufgabe.op3, aufgabe.rz3}}) {
            Verlange(op <= regel_.hoechsterOp, "an operator is not allowed at this level");
            Verlange(op < Rechenzeichen.size() && zeichen == Rechenzeichen[op],
                     "a sign differs from its operator number");
        }
        Verlange(aufgabe.baumTyp <= 4, "the tree shape is outside 0..4");
        if (ergebnis.durchlaeufe >= ErsatzDurchlauf) {
            Verlange(aufgabe.baumTyp == 0 && aufgabe.op1 == 1 && aufgabe.op2 == 1 &&
                         aufgabe.op3 == 0,
                     "pass 2000 or 2001 did not take the fallback exercise");
        }

        // Worked by hand along its tree, every division of the exercise comes out even and gives
        // the value the game expects.
        const std::optional<std::int64_t> vonHand = testhilfe::WertVonHand(aufgabe);
        Verlange(vonHand.has_value(),
                 "an accepted exercise has a division that does not come out even");
        Verlange(vonHand == ergebnis.wert, "the exercise worked by hand has another value");

        Verlange(termleser::OhneKlammern(ergebnis.term) == termleser::Reihenfolge(aufgabe),
                 "the term does not show the numbers and signs in order");
        Verlange(termleser::KlammernStimmen(ergebnis.term), "the brackets do not match or nest");
        // The text read with the order of operations, in exact fractions: a whole number, the
        // value the game expects, and so within 32 bits.
        const auto gelesen = termleser::WertDesTexts(ergebnis.term);
        Verlange(gelesen && gelesen->nenner == 1 && gelesen->zaehler == ergebnis.wert,
                 "the term text does not have the exercise's value");

        // The way shown to the pupil ends in the same value, and the hints never call the right
        // value wrong; its negation always gets one, at the latest for the sign of the whole.
        Verlange(LoesungswegVon(aufgabe).back().ergebnis == ergebnis.wert,
                 "the solution path ends in another value");
        Verlange(!FindeTipp(aufgabe, ergebnis.wert), "the right value gets a hint");
        Verlange(ergebnis.wert == 0 || FindeTipp(aufgabe, -ergebnis.wert).has_value(),
                 "the negated value gets no hint");

        ++zaehler_.generationen;
        zaehler_.durchlaeufe += ergebnis.durchlaeufe;
        zaehler_.meisteDurchlaeufe = std::max(zaehler_.meisteDurchlaeufe, ergebnis.durchlaeufe);
        zaehler_.ersatz += ergebnis.durchlaeufe >= ErsatzDurchlauf ? 1 : 0;
        zaehler_.groessterBetrag =
            std::max(zaehler_.groessterBetrag, std::abs(std::int64_t{ergebnis.wert}));
    }

private:
    void Verlange(bool bedingung, const char* regel) {
        if (bedingung) {
            return;
        }
        if (++zaehler_.fehler <= GedruckteFehler) {
            const Aufgabe& x = *aufgabe_;
            std::printf("FAILURE at level %d: %s\n  a b c d = %d %d %d %d, ops = %u %u %u, "
                        "baumTyp = %u, pass %d\n  term \"%s\" = %d\n",
                        regel_.stufe, regel, x.a, x.b, x.c, x.d, x.op1, x.op2, x.op3, x.baumTyp,
                        ergebnis_->durchlaeufe, ergebnis_->term.c_str(), ergebnis_->wert);
        }
    }

    const Stufenregel& regel_;
    Zaehler& zaehler_;
    const Aufgabe* aufgabe_ = nullptr;
    const NeueAufgabeErgebnis* ergebnis_ = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    long generationen = 1'000'000;
    if (argc > 2 ||
        (argc == 2 &&
         (std::from_chars(argv[1], argv[1] + std::string_view(argv[1]).size(), generationen).ec !=
              std::errc{} ||
          generationen < 1))) {
        std::fprintf(stderr, "usage: engine_soak [generations per level, at least 1]\n");
        return 2;
    }

    testhilfe::SaatZufall zufall(testhilfe::Saat());
    long fehler = 0;
    std::printf("level  generations  mean passes  max passes  fallbacks  max |value|  failures\n");
    for (const Stufenregel& regel : Regeln) {
        Zaehler zaehler;
        Pruefer pruefer(regel, zaehler);
        Aufgabe aufgabe;
        std::int32_t letztesErgebnis = 2; // as at every game start
        int durchlaeufe = 0;
        const std::function<void()> proDurchlauf = [&] { ++durchlaeufe; };
        for (long i = 0; i < generationen; ++i) {
            const std::int32_t voriger = letztesErgebnis;
            durchlaeufe = 0;
            const NeueAufgabeErgebnis ergebnis =
                NeueAufgabe(aufgabe, letztesErgebnis, regel.stufe, zufall, proDurchlauf);
            if (letztesErgebnis != ergebnis.wert) {
                ++zaehler.fehler;
                std::printf("FAILURE at level %d: letztesErgebnis is not the new value\n",
                            regel.stufe);
            }
            pruefer.Pruefe(aufgabe, ergebnis, voriger, durchlaeufe);
        }
        std::printf("%5d  %11ld  %11.3f  %10d  %9ld  %11" PRId64 "  %8ld\n", regel.stufe,
                    zaehler.generationen,
                    static_cast<double>(zaehler.durchlaeufe) / static_cast<double>(generationen),
                    zaehler.meisteDurchlaeufe, zaehler.ersatz, zaehler.groessterBetrag,
                    zaehler.fehler);
        fehler += zaehler.fehler;
    }
    if (fehler != 0) {
        std::printf("%ld failures\n", fehler);
        return 1;
    }
    std::printf("no failures\n");
    return 0;
}

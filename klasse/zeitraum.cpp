// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeitraum.h"

namespace minurix {

namespace {

constexpr std::int64_t tag = 24 * 60 * 60;

// Whole days before a local moment since 1970-01-01, rounded down, also before 1970.
std::int64_t TageBis(std::int64_t ortssekunden) {
    return ortssekunden / tag - (ortssekunden % tag < 0 ? 1 : 0);
}

} // namespace

bool ImZeitraum(Zeitpunkt beginn, Zeitraum zeitraum, Zeitpunkt jetzt) {
    if (zeitraum == Zeitraum::Alle) {
        return true;
    }
    const std::int64_t abstand = std::int64_t{jetzt.minutenOstwaerts} * 60;
    std::int64_t ersterTag = TageBis(jetzt.sekunden + abstand);
    if (zeitraum == Zeitraum::DieseWoche) {
        // 1970-01-01 was a Thursday, three days after a Monday.
        const std::int64_t seitMontag = ((ersterTag + 3) % 7 + 7) % 7;
        ersterTag -= seitMontag;
    }
    const std::int64_t anfang = ersterTag * tag - abstand;
    return beginn.sekunden >= anfang && beginn.sekunden <= jetzt.sekunden;
}

} // namespace minurix

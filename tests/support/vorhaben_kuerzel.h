// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "uebung/uebungsplan.h"

#include <cstddef>
#include <string>

namespace minurix::testhilfe {

// Why an exercise was posed, as one letter of a test's table: - ordinary, W a lost one again, or
// the kind a practice exercise practises, V, M, P or R.
inline std::string Kuerzel(const Vorhaben& vorhaben) {
    switch (vorhaben.anlass) {
    case Anlass::Gewoehnlich:
        return "-";
    case Anlass::Wiederholung:
        return "W";
    case Anlass::Uebung:
        break;
    }
    return {"VMPR"[static_cast<std::size_t>(vorhaben.art)]};
}

} // namespace minurix::testhilfe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scoring/datensatz.h"

#include <ctime>

namespace minurix {

// The moment with the offset of this machine's time zone at that moment.
[[nodiscard]] Zeitpunkt Ortszeit(std::time_t zeit);

} // namespace minurix

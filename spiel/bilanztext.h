// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scoring/spielbilanz.h"

#include <string>
#include <vector>

namespace minurix {

// What a game came to, in sentences to the pupil (UTF-8), as the page shows it at "Ende": the
// exercises and how they went, the points and levels, the victory, then each kind of practice
// and the repeated exercises where there were any.
[[nodiscard]] std::vector<std::string> BilanzInWorten(const Spielbilanz& bilanz);

} // namespace minurix

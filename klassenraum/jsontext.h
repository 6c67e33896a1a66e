// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace minurix::klassenraum {

// Appends the text as a JSON string in ASCII: quotes and backslashes escaped, every control
// character and every character beyond ASCII as \u escapes (beyond U+FFFF as a surrogate pair),
// and a byte that is no UTF-8 as U+FFFD, so that any text gives valid JSON.
void HaengeJsonTextAn(std::string& ziel, std::string_view text);

} // namespace minurix::klassenraum

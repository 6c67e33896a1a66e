// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scoring/spielstand.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace minurix {

// The texts the window shows for what the game decides (UTF-8). In a caption a carriage return
// starts a new line.

// The comment beside the answer after a check.
[[nodiscard]] std::string_view Kommentar(Urteil urteil);

// The victory panel's caption, 74 characters.
inline constexpr std::string_view siegText = "\rSuper!!!\r\rDu hast mich geschafft!\r\r"
                                             "Ich kann nicht mehr!\r\rIch geb\u00B4s auf...";

// "2. Versuch"
[[nodiscard]] std::string VersuchText(std::uint8_t versuch);

// A caption as a screen reader reads it, on one line: every run of line breaks and blanks as
// one blank, none at either end.
[[nodiscard]] std::string Einzeilig(std::string_view text);

} // namespace minurix

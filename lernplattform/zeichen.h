// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

namespace minurix {

// The code point of the UTF-8 sequence at the front of a text that is not empty, and its length
// in bytes; a length of 0 where the bytes are no well-formed sequence (overlong, a surrogate,
// beyond U+10FFFF, cut short).
[[nodiscard]] std::pair<char32_t, std::size_t> ErstesZeichen(std::string_view text);

// False for the controls, and for the format characters that show nothing or turn the text's
// direction: what a pupil's text may not carry where others read it.
[[nodiscard]] bool Druckbar(char32_t zeichen);

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "feldtext.h"

namespace minurix {

namespace {

// A byte that continues a character of UTF-8, 10xxxxxx.
bool Folgebyte(char zeichen) {
    return (static_cast<unsigned char>(zeichen) & 0xC0U) == 0x80U;
}

} // namespace

std::string Gekuerzt(std::string_view text) {
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Folgebyte(text[i])) {
            continue;
        }
        if (zeichen == laengsterFeldtext) {
            return std::string(text.substr(0, i)) + "\u2026";
        }
        ++zeichen;
    }
    return std::string(text);
}

} // namespace minurix

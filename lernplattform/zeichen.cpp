// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeichen.h"

namespace minurix {

// The lead byte sets the length and its payload bits, and each continuation byte adds six more: C3
// A4 gives length 2, payload 0x03, then (0x03 << 6) | 0x24 = U+00E4. The text must not be empty,
// since byte(0) is read unchecked.
std::pair<char32_t, std::size_t> ErstesZeichen(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char erstes = byte(0);
    if (erstes < 0x80) {
        return {erstes, 1};
    }
    std::size_t laenge = 0;
    char32_t zeichen = 0;
    char32_t kleinstes = 0;
    if ((erstes & 0xE0) == 0xC0) {
        laenge = 2;
        zeichen = erstes & 0x1F;
        kleinstes = 0x80;
    } else if ((erstes & 0xF0) == 0xE0) {
        laenge = 3;
        zeichen = erstes & 0x0F;
        kleinstes = 0x800;
    } else if ((erstes & 0xF8) == 0xF0) {
        laenge = 4;
        zeichen = erstes & 0x07;
        kleinstes = 0x10000;
    } else {
        return {0, 0};
    }
    // Checked before the loop, so a sequence cut short is never read past the text's end.
    if (text.size() < laenge) {
        return {0, 0};
    }
    for (std::size_t i = 1; i < laenge; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {0, 0};
        }
        zeichen = (zeichen << 6) | (byte(i) & 0x3F);
    }
    // An overlong form such as C0 80 decodes to 0, below kleinstes; lead bytes F5..F7 pass the
    // masks above and are refused here as beyond U+10FFFF.
    if (zeichen < kleinstes || zeichen > 0x10FFFF || (zeichen >= 0xD800 && zeichen <= 0xDFFF)) {
        return {0, 0};
    }
    return {zeichen, laenge};
}

bool Druckbar(char32_t zeichen) {
    return !(zeichen < 0x20 || (zeichen >= 0x7F && zeichen <= 0x9F) || zeichen == 0xAD ||
             (zeichen >= 0x200B && zeichen <= 0x200F) || (zeichen >= 0x2028 && zeichen <= 0x202E) ||
             (zeichen >= 0x2060 && zeichen <= 0x206F) || zeichen == 0xFEFF ||
             (zeichen >= 0xFFF9 && zeichen <= 0xFFFB));
}

} // namespace minurix

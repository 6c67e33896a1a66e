// SPDX-License-Identifier: GPL-3.0-or-later
#include "jsontext.h"

#include "lernplattform/zeichen.h"

#include <array>

namespace minurix::klassenraum {

namespace {

constexpr char32_t ersatzzeichen = 0xFFFD;

void HaengeEscapeAn(std::string& ziel, char32_t einheit) {
    constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                       '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    ziel += "\\u";
    for (int stelle = 12; stelle >= 0; stelle -= 4) {
        ziel += hex[(einheit >> stelle) & 0xF];
    }
}

} // namespace

void HaengeJsonTextAn(std::string& ziel, std::string_view text) {
    ziel += '"';
    while (!text.empty()) {
        auto [zeichen, laenge] = ErstesZeichen(text);
        // A length of 0 from ErstesZeichen is treated as a byte that begins no UTF-8 character.
        // That one byte becomes U+FFFD and is skipped, so the loop always moves forward.
        if (laenge == 0) {
            zeichen = ersatzzeichen;
            laenge = 1;
        }
        text.remove_prefix(laenge);
        if (zeichen == '"' || zeichen == '\\') {
            ziel += '\\';
            ziel += static_cast<char>(zeichen);
        } else if (zeichen >= 0x20 && zeichen < 0x7F) {
            ziel += static_cast<char>(zeichen);
        } else if (zeichen > 0xFFFF) {
            const char32_t rest = zeichen - 0x10000;
            HaengeEscapeAn(ziel, 0xD800 + (rest >> 10));
            HaengeEscapeAn(ziel, 0xDC00 + (rest & 0x3FF));
        } else {
            // Control characters below 0x20, DEL (0x7F) and every other character up to U+FFFF end
            // up here as a single escape.
            HaengeEscapeAn(ziel, zeichen);
        }
    }
    ziel += '"';
}

} // namespace minurix::klassenraum

// SPDX-License-Identifier: GPL-3.0-or-later
#include "antwort.h"

#include <limits>

namespace minurix {

std::optional<std::int32_t> WandleAntwort(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    bool negativ = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negativ = text[pos] == '-';
        ++pos;
    }
    // Nothing, blanks only or a lone sign has no digit and does not convert.
    if (pos == text.size()) {
        return std::nullopt;
    }

    // One past the largest magnitude, so that -2147483648 still fits while it is accumulated.
    constexpr std::int64_t grenze = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t betrag = 0;
    for (; pos < text.size(); ++pos) {
        const char zeichen = text[pos];
        // Any other character, a trailing blank too, refuses the whole text: "12 " does not
        // convert.
        if (zeichen < '0' || zeichen > '9') {
            return std::nullopt;
        }
        betrag = betrag * 10 + (zeichen - '0');
        // Checked after each digit, so betrag never exceeds grenze * 10 + 9 and fits in 64 bits
        // however long the text.
        if (betrag > grenze) {
            return std::nullopt;
        }
    }
    // Only the negative range reaches grenze: "-2147483648" converts, "2147483648" does not.
    if (!negativ && betrag == grenze) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negativ ? -betrag : betrag);
}

} // namespace minurix

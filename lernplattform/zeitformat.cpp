// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeitformat.h"

#include <algorithm>

namespace minurix {

namespace {

// Two digits at least, with a leading zero, after the separator where there is one.
void Zweistellig(std::string& text, char trenner, std::int64_t zahl) {
    if (trenner != '\0') {
        text += trenner;
    }
    if (zahl < 10) {
        text += '0';
    }
    text += std::to_string(zahl);
}

// The format's hours have at most four digits.
constexpr std::int64_t laengsteSpanne = (9999LL * 3600 + 59 * 60 + 59) * 1000 + 990;

} // namespace

std::string Uhrzeit(std::int32_t sekundenSeitMitternacht) {
    const std::int32_t s = std::clamp(sekundenSeitMitternacht, 0, 86399);
    std::string text;
    Zweistellig(text, '\0', s / 3600);
    Zweistellig(text, ':', s / 60 % 60);
    Zweistellig(text, ':', s % 60);
    return text;
}

std::string Zeitspanne(std::int64_t millisekunden, bool mitHundertsteln) {
    const std::int64_t ms = std::clamp<std::int64_t>(millisekunden, 0, laengsteSpanne);
    const std::int64_t sekunden = ms / 1000;
    std::string text;
    Zweistellig(text, '\0', sekunden / 3600);
    Zweistellig(text, ':', sekunden / 60 % 60);
    Zweistellig(text, ':', sekunden % 60);
    if (mitHundertsteln) {
        Zweistellig(text, '.', ms % 1000 / 10);
    }
    return text;
}

} // namespace minurix

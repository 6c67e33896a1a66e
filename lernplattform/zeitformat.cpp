// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeitformat.h"

#include <algorithm>

namespace minurix {

namespace {

// Two digits at least, with leading zeros.
std::string Zweistellig(std::int64_t zahl) {
    std::string text = std::to_string(zahl);
    return text.size() < 2 ? "0" + text : text;
}

// The format's hours have at most four digits.
constexpr std::int64_t laengsteSpanne = (9999LL * 3600 + 59 * 60 + 59) * 1000 + 990;

} // namespace

std::string Uhrzeit(std::int32_t sekundenSeitMitternacht) {
    const std::int32_t s = std::clamp(sekundenSeitMitternacht, 0, 86399);
    return Zweistellig(s / 3600) + ":" + Zweistellig(s / 60 % 60) + ":" + Zweistellig(s % 60);
}

std::string Zeitspanne(std::int64_t millisekunden, bool mitHundertsteln) {
    const std::int64_t ms = std::clamp<std::int64_t>(millisekunden, 0, laengsteSpanne);
    const std::int64_t sekunden = ms / 1000;
    std::string text = Zweistellig(sekunden / 3600) + ":" + Zweistellig(sekunden / 60 % 60) + ":" +
                       Zweistellig(sekunden % 60);
    if (mitHundertsteln) {
        text += "." + Zweistellig(ms % 1000 / 10);
    }
    return text;
}

} // namespace minurix

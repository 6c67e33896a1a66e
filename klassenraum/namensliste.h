// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace minurix::klassenraum {

inline constexpr std::size_t meisteNamen = 60;
inline constexpr std::size_t laengsterName = 40; // characters (code points)

// The class's names as the teacher types them: one a line, trimmed, empty lines dropped, each
// 1..40 characters of UTF-8 without control characters, no name twice, at most 60. For anything
// else the reason in German words.
[[nodiscard]] std::variant<std::vector<std::string>, std::string>
LiesNamensliste(std::string_view text);

} // namespace minurix::klassenraum

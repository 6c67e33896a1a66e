// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace minurix {

// Reads a typed answer as a 32-bit decimal number: leading blanks, at most one sign, digits and
// nothing after them. Anything else, and a number outside the 32-bit range, does not convert.
[[nodiscard]] std::optional<std::int32_t> WandleAntwort(std::string_view text);

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "aufgabenbericht.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace minurix::klassenraum {

// The request body {"berichte":[<report>, ...]}: at most 50 reports, every field of its type
// and within its bounds; fields the reader does not know are passed over. For anything else the
// reason in German words, naming the field.
[[nodiscard]] std::variant<std::vector<Aufgabenbericht>, std::string>
LiesBerichte(std::string_view body);

// One report as BerichtAlsJson writes it, by the same rules: an event as the store keeps it.
[[nodiscard]] std::variant<Aufgabenbericht, std::string> LiesBericht(std::string_view json);

} // namespace minurix::klassenraum

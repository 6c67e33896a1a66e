// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace minurix::klassenserver {

// One line typed without echo when standard input is a terminal, the prompt on standard error;
// otherwise one line of standard input, so that a script can give it. Nothing when the input
// ends first or a line is longer than 1024 bytes.
[[nodiscard]] std::optional<std::string> FragePasswort(std::string_view frage);

} // namespace minurix::klassenserver

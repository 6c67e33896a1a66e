// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace minurix {

// A name inside a German sentence, between „ and “; its bytes stay as they are, so that a path
// that is not UTF-8 is shown as the file system holds it.
[[nodiscard]] inline std::string InAnfuehrung(const std::string& text) {
    return "\u201e" + text + "\u201c";
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace minurix {

// The sentence for a record that the drive refused at ziel, the results file or the class
// folder, by errno; a full disk and a full quota are said in plain words.
[[nodiscard]] std::string SchreibFehler(const std::string& ziel, int fehler);

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace minurix {

// Who played and where, as the record names them: the login name of the user the program runs
// as, and this machine's host name.
[[nodiscard]] std::string Anmeldename();
[[nodiscard]] std::string Rechnername();

} // namespace minurix

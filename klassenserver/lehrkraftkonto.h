// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "klassenraum/speicher.h"

#include <string>

namespace minurix::klassenserver {

// Makes the teacher's account, or sets a new password for it, the password asked twice;
// gives the exit status: 0 done, 1 not done (the two differ, too short, input ended), 2 a name
// that cannot be one.
[[nodiscard]] int RichteLehrkraftEin(klassenraum::Speicher& speicher, const std::string& name);

} // namespace minurix::klassenserver

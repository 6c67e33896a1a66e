// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace minurix {

// Opens the folder that the path names as itself, never through a link, which anyone who may
// write where the link lies could point at another folder: the descriptor, or -1 with errno,
// ELOOP for a link, also where the path ends in "/" (which would follow it). art is O_RDONLY to
// list it, or O_PATH to work in it.
[[nodiscard]] int OeffneOrdner(const std::string& pfad, int art);

// The path of a name in a folder, which may be given with or without its trailing "/".
[[nodiscard]] std::string Im(const std::string& ordner, const std::string& name);

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "sitzung.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace minurix {

std::string Anmeldename() {
    // The user database first: the environment may name someone else after su.
    std::vector<char> puffer(16384);
    passwd eintrag{};
    passwd* gefunden = nullptr;
    // If getpwuid_r fails or finds no entry (a 16384-byte buffer that is too small counts as
    // failure), LOGNAME is used, and last the numeric user id.
    if (::getpwuid_r(::getuid(), &eintrag, puffer.data(), puffer.size(), &gefunden) == 0 &&
        gefunden != nullptr) {
        return gefunden->pw_name;
    }
    if (const char* name = std::getenv("LOGNAME"); name != nullptr && *name != '\0') {
        return name;
    }
    return std::to_string(::getuid());
}

std::string Rechnername() {
    std::vector<char> name(HOST_NAME_MAX + 1, '\0');
    // Passing one byte less than the buffer keeps a terminator even for a cut name; failure gives
    // an empty string.
    if (::gethostname(name.data(), name.size() - 1) != 0) {
        return {};
    }
    return name.data();
}

} // namespace minurix

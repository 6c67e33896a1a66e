// SPDX-License-Identifier: GPL-3.0-or-later
#include "ordnerzugang.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace minurix {

int OeffneOrdner(const std::string& pfad, int art) {
    // A trailing "/" has the kernel follow a link whatever O_NOFOLLOW says.
    std::string ohneSchraegstrich = pfad;
    while (ohneSchraegstrich.size() > 1 && ohneSchraegstrich.back() == '/') {
        ohneSchraegstrich.pop_back();
    }
    const int fd =
        ::open(ohneSchraegstrich.c_str(), art | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 && errno == ENOTDIR) {
        // O_DIRECTORY refuses a link as no folder before O_NOFOLLOW would call it a link.
        struct stat status {};
        if (::lstat(ohneSchraegstrich.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
            errno = ELOOP;
        } else {
            errno = ENOTDIR;
        }
    }
    return fd;
}

std::string Im(const std::string& ordner, const std::string& name) {
    return !ordner.empty() && ordner.back() == '/' ? ordner + name : ordner + "/" + name;
}

} // namespace minurix

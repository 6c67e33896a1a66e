// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <variant>

namespace minurix {

// The results file, opened by its path for appending, as long as one record takes.
class OffeneBerichtsdatei {
public:
    // Opens the file that the path names now, and creates it where it is missing in a folder
    // that no one else writes; otherwise one German sentence that says what is wrong with the
    // path.
    [[nodiscard]] static std::variant<OffeneBerichtsdatei, std::string>
    Oeffne(const std::string& pfad);

    OffeneBerichtsdatei(OffeneBerichtsdatei&& andere) noexcept;
    OffeneBerichtsdatei& operator=(OffeneBerichtsdatei&&) = delete;
    OffeneBerichtsdatei(const OffeneBerichtsdatei&) = delete;
    OffeneBerichtsdatei& operator=(const OffeneBerichtsdatei&) = delete;
    // Closes a file that Schliesse has not closed, without a word: nothing was written to it.
    ~OffeneBerichtsdatei();

    [[nodiscard]] int fd() const { return fd_; }
    // Whether its last byte can be read back; a drop box may allow writing only.
    [[nodiscard]] bool lesbar() const { return lesbar_; }

    // Puts what was written on the drive and closes the file: 0, or the errno by which the drive
    // refused it. A full quota or a lost share may refuse only here, after a write that
    // seemed to succeed.
    [[nodiscard]] int Schliesse();

private:
    OffeneBerichtsdatei(int fd, bool lesbar);

    int fd_;
    bool lesbar_;
};

} // namespace minurix

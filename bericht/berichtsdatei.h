// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace minurix {

// The results file that a class shares, perhaps from many machines at once. It is opened at
// start-up, so that a wrong path is told before the game begins, and written to only by
// appending: each record goes with a single write under an exclusive lock, so that records
// never interleave and the file's beginning is written once.
class Berichtsdatei {
public:
    // Opens the file for appending and creates it where it is missing; otherwise one German
    // sentence that says what is wrong with the path.
    [[nodiscard]] static std::variant<Berichtsdatei, std::string> Oeffne(const std::string& pfad);

    Berichtsdatei(Berichtsdatei&& andere) noexcept;
    Berichtsdatei& operator=(Berichtsdatei&&) = delete;
    Berichtsdatei(const Berichtsdatei&) = delete;
    Berichtsdatei& operator=(const Berichtsdatei&) = delete;
    ~Berichtsdatei();

    // Appends the record, after the file's beginning where the file is empty, and after a line
    // end where the last line has none. On failure one German sentence that says why.
    [[nodiscard]] std::optional<std::string> HaengeAn(std::string_view anfang,
                                                      std::string_view datensatz);

private:
    Berichtsdatei(int fd, bool lesbar, std::string pfad);

    int fd_;
    bool lesbar_; // whether its last byte can be read back; a drop box may allow writing only
    std::string pfad_;
};

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace minurix {

// How much of what the teacher opens is read. The overview holds the files and their games in
// the memory of one browser page: a results file of a whole school's years fits, a film or a
// disk image dropped with a folder by mistake would take the page down. A file beyond the
// bound is named with the reason instead of being read.
class Lesegrenze {
public:
    // All files opened together, some 750,000 games.
    static constexpr std::uint64_t hoechstens = std::uint64_t{128} << 20;

    // Takes a file of groesse bytes in beside those taken before, or gives the reason why it is
    // not read, a German sentence.
    [[nodiscard]] std::optional<std::string> Nimm(std::uint64_t groesse);

    // The class starts again with no file.
    void Leere() { genommen_ = 0; }

private:
    std::uint64_t genommen_ = 0;
};

} // namespace minurix

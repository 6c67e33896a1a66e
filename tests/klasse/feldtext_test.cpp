// SPDX-License-Identifier: GPL-3.0-or-later
#include "klasse/feldtext.h"

#include <gtest/gtest.h>

#include <string>

namespace minurix {
namespace {

// A real field stays as it is; a longer one keeps its first 64 characters, whole characters of
// UTF-8 however many bytes each has, and "…".
TEST(Gekuerzt, KeepsRealFieldsAndCutsLongerOnesBetweenCharacters) {
    const std::string a64(64, 'a');
    std::string u64;
    for (int i = 0; i < 64; ++i) {
        u64 += "\u00fc";
    }
    const struct Fall {
        std::string text;
        std::string gezeigt;
    } faelle[] = {
        {"", ""},
        {"Frieda K.", "Frieda K."},
        {a64, a64},
        {a64 + "b", a64 + "\u2026"},
        {u64, u64},
        {u64 + "\u00fc", u64 + "\u2026"},
        {std::string(63, 'a') + "\U0001F600\U0001F600", std::string(63, 'a') + "\U0001F600\u2026"},
        {std::string(5 << 20, 'x'), std::string(64, 'x') + "\u2026"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text.substr(0, 80));
        EXPECT_EQ(Gekuerzt(fall.text), fall.gezeigt);
    }
}

} // namespace
} // namespace minurix

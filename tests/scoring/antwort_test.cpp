// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring/antwort.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace minurix {
namespace {

// The table fixes the accepted form: leading spaces only, never tabs, then at most one sign
// directly before ASCII decimal digits, and nothing after them. Leading zeros are fine, and the
// value must fit 32 bits, so 2147483648 fails while -2147483648 passes. The case with an embedded
// NUL shows that the whole string length is read.
TEST(WandleAntwort, AcceptsOnlyBlanksSignAndDecimalDigitsWithin32Bits) {
    struct Fall {
        std::string text;
        // An empty optional means the text is rejected.
        std::optional<std::int32_t> zahl;
    };
    const Fall faelle[] = {
        {"42", 42},
        {"-42", -42},
        {"+42", 42},
        {"   -7", -7},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"?", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"- 5", std::nullopt},
        {"5 ", std::nullopt},
        {"\t5", std::nullopt},
        {"5x", std::nullopt},
        {"0x10", std::nullopt},
        {"$10", std::nullopt},
        {"1e3", std::nullopt},
        {"\xD9\xA3", std::nullopt}, // ARABIC-INDIC DIGIT THREE
        {std::string("1\0"
                     "2",
                     3),
         std::nullopt},
    };
    for (const Fall& fall : faelle) {
        // The quotes make leading blanks visible in a failure message.
        SCOPED_TRACE("\"" + fall.text + "\"");
        EXPECT_EQ(WandleAntwort(fall.text), fall.zahl);
    }
}

} // namespace
} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "klassenraum/namensliste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace minurix::klassenraum {
namespace {

// Makes anzahl distinct lines, "Kind 1" to "Kind anzahl", each ending in a line break.
std::string Namen(int anzahl) {
    std::string text;
    for (int i = 1; i <= anzahl; ++i) {
        text += "Kind " + std::to_string(i) + "\n";
    }
    return text;
}

std::string Mal(std::string_view stueck, std::size_t anzahl) {
    std::string text;
    for (std::size_t i = 0; i < anzahl; ++i) {
        text += stueck;
    }
    return text;
}

TEST(LiesNamensliste, TakesOneTrimmedNameALine) {
    struct Fall {
        const char* was;
        std::string text;
        std::vector<std::string> namen;
    };
    // Blanks and tabs around a name are trimmed, empty and blank lines skipped, CRLF and a leading
    // byte order mark accepted, and names differing only in case are both kept.
    const Fall faelle[] = {
        {"lines with blanks, tabs and empty lines",
         " Anna \n\n\tBen M\u00fcller\t\n  \n",
         {"Anna", "Ben M\u00fcller"}},
        {"no line break at the end", "Anna\nBen", {"Anna", "Ben"}},
        {"Windows line ends", "Anna\r\nBen\r\n\r\n", {"Anna", "Ben"}},
        {"a byte order mark",
         "\xEF\xBB\xBF"
         "Anna\nBen",
         {"Anna", "Ben"}},
        {"forty characters, each of two bytes", Mal("\u00e4", 40), {Mal("\u00e4", 40)}},
        {"a name like another but for its case", "Anna\nanna", {"Anna", "anna"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const auto gelesen = LiesNamensliste(fall.text);
        // The message is only built when the check fails, and then the variant holds the reason,
        // so std::get<std::string> cannot throw here.
        ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(gelesen))
            << std::get<std::string>(gelesen);
        EXPECT_EQ(std::get<std::vector<std::string>>(gelesen), fall.namen);
    }
    // Sixty names is the most accepted; 61 is refused in the next test.
    const auto sechzig = LiesNamensliste(Namen(60));
    ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(sechzig));
    EXPECT_EQ(std::get<std::vector<std::string>>(sechzig).size(), 60U);
}

TEST(LiesNamensliste, RefusesAListThatIsNoClassWithTheReason) {
    struct Fall {
        const char* was;
        std::string text;
        std::string grund;
    };
    const Fall faelle[] = {
        {"nothing", "", "Die Liste enth\u00e4lt keinen Namen."},
        {"blank lines only", " \n\r\n\t\n", "Die Liste enth\u00e4lt keinen Namen."},
        {"a name twice", "Anna\nBen\n Anna ",
         "Zeile 3: Der Name \u201eAnna\u201c steht schon in der Liste."},
        {"41 characters", "Anna\n" + Mal("\u00e4", 41),
         "Zeile 2: Der Name \u201e" + Mal("\u00e4", 41) + "\u201c ist l\u00e4nger als 40 Zeichen."},
        {"a control character", "An\x01na",
         "Zeile 1: Der Name enth\u00e4lt ein Steuerzeichen oder "
         "ein unsichtbares Zeichen."},
        {"a tab within the name", "Anna\tBen",
         "Zeile 1: Der Name enth\u00e4lt ein Steuerzeichen oder ein unsichtbares Zeichen."},
        {"delete", "Anna\x7f",
         "Zeile 1: Der Name enth\u00e4lt ein Steuerzeichen oder ein unsichtbares Zeichen."},
        {"a control of the upper half", "Anna\u0085",
         "Zeile 1: Der Name enth\u00e4lt ein Steuerzeichen oder ein unsichtbares Zeichen."},
        {"an invisible space that would make a twin", "Anna\nAn\u200bna",
         "Zeile 2: Der Name enth\u00e4lt ein Steuerzeichen oder ein unsichtbares Zeichen."},
        {"a carriage return within a line", "Anna\rBen",
         "Zeile 1: Der Name enth\u00e4lt ein Steuerzeichen oder ein unsichtbares Zeichen."},
        {"no UTF-8", "Anna\nJos\xe9", "Zeile 2: Der Name ist kein g\u00fcltiges UTF-8."},
        {"61 names", Namen(61), "Die Liste hat mehr als 60 Namen."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const auto gelesen = LiesNamensliste(fall.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(gelesen));
        EXPECT_EQ(std::get<std::string>(gelesen), fall.grund);
    }
}

} // namespace
} // namespace minurix::klassenraum

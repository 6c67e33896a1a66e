// SPDX-License-Identifier: GPL-3.0-or-later
#include "spiel/lehrerwahl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace minurix {
namespace {

using Parameter = std::vector<std::pair<std::string, std::optional<std::string>>>;

TEST(LiesLink, TakesTheCommandLinesWordsInAnyOrder) {
    struct Fall {
        const char* name;
        Parameter parameter;
        std::int32_t stufe;
        bool nachFehlern;
        std::vector<Uebungsart> schwerpunkt;
    };
    const Fall faelle[] = {
        {"none", {}, 1, true, {}},
        {"level", {{"stufe", "3"}}, 3, true, {}},
        {"focus, each kind once, blanks around the words",
         {{"uebe", " plus-negativ,vorzeichenregel,,plus-negativ"}},
         1,
         true,
         {Uebungsart::PlusNegativeZahl, Uebungsart::Vorzeichenregel}},
        {"all three",
         {{"ohne-uebung", std::nullopt}, {"uebe", "reihenfolge"}, {"stufe", "4"}},
         4,
         false,
         {Uebungsart::Rechenreihenfolge}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Linkwahl wahl = LiesLink(fall.parameter);
        EXPECT_EQ(wahl.fehler, "");
        EXPECT_EQ(wahl.stufe, fall.stufe);
        EXPECT_EQ(wahl.uebung.nachFehlern, fall.nachFehlern);
        EXPECT_EQ(wahl.uebung.schwerpunkt, fall.schwerpunkt);
    }
}

// A bad link starts no game with a guess: it names what is wrong and what is valid.
TEST(LiesLink, NamesWhatIsWrongAndWhatIsValid) {
    const std::string woerter = "vorzeichenregel, minus-negativ, plus-negativ";
    struct Fall {
        Parameter parameter;
        std::string fehler;
    };
    const Fall faelle[] = {
        {{{"stufe", "5"}}, "stufe nimmt eine Stufe von 1 bis 4, nicht \u201e5\u201c"},
        {{{"stufe", "02"}}, "stufe nimmt eine Stufe von 1 bis 4, nicht \u201e02\u201c"},
        {{{"stufe", std::nullopt}}, "stufe braucht eine Stufe von 1 bis 4"},
        {{{"stufe", ""}}, "stufe braucht eine Stufe von 1 bis 4"},
        {{{"uebe", "minus"}},
         "uebe kennt \u201eminus\u201c nicht; es gibt " + woerter + " und reihenfolge"},
        {{{"uebe", ","}}, "uebe braucht eine Art: " + woerter + " oder reihenfolge"},
        {{{"uebe", std::nullopt}}, "uebe braucht eine Art: " + woerter + " oder reihenfolge"},
        {{{"ohne-uebung", "ja"}}, "ohne-uebung nimmt keinen Wert an"},
        {{{"stufe", "2"}, {"stufe", "3"}}, "stufe steht zweimal im Link"},
        {{{"level", "2"}},
         "Der Link kennt \u201elevel\u201c nicht; er kennt stufe=N, uebe=ART,ART und "
         "ohne-uebung"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.fehler);
        EXPECT_EQ(LiesLink(fall.parameter).fehler, fall.fehler);
    }
}

} // namespace
} // namespace minurix

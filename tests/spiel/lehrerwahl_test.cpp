// SPDX-License-Identifier: GPL-3.0-or-later
#include "spiel/lehrerwahl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace minurix {
namespace {

using Parameter = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Each parameter is a word and its value; std::nullopt is a word written without "=". With no
// words the choice is level 1, practice after mistakes, no focus.
TEST(LiesLink, TakesTheCommandLinesWordsInAnyOrder) {
    struct Fall {
        const char* name;
        Parameter parameter;
        std::int32_t stufe;
        bool nachFehlern;
        std::vector<Uebungsart> schwerpunkt;
    };
    // The focus list is split at commas, blanks around a word are dropped, empty items skipped and
    // a repeated kind kept once where it first stood: "
    // plus-negativ,vorzeichenregel,,plus-negativ" gives plus-negativ, then vorzeichenregel.
    // "ohne-uebung" turns practice after mistakes off.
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
        // An empty error text means the link was taken.
        EXPECT_EQ(wahl.fehler, "");
        EXPECT_EQ(wahl.stufe, fall.stufe);
        EXPECT_EQ(wahl.uebung.nachFehlern, fall.nachFehlern);
        EXPECT_EQ(wahl.uebung.schwerpunkt, fall.schwerpunkt);
    }
}

// A bad link starts no game with a guess: it names what is wrong and what is valid.
TEST(LiesLink, NamesWhatIsWrongAndWhatIsValid) {
    // The valid kind words as the error texts list them, with reihenfolge joined last by "und" or
    // "oder".
    const std::string woerter = "vorzeichenregel, minus-negativ, plus-negativ";
    struct Fall {
        Parameter parameter;
        std::string fehler;
    };
    // "02" is refused though it reads as 2, so a level must be written exactly; an empty value
    // counts as none, and "," names no kind. A repeated word is refused, an unknown one named with
    // the known ones. An over-long class access is refused without quoting it back, and klasse
    // with any other word is refused.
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
        {{{"klasse", std::nullopt}}, "klasse braucht den Zugang der Klasse"},
        {{{"klasse", "7b 2"}},
         "klasse nimmt den Zugang einer Klasse aus Buchstaben, Ziffern, - und _, nicht "
         "\u201e7b 2\u201c"},
        {{{"klasse", std::string(65, 'a')}},
         "klasse nimmt den Zugang einer Klasse aus Buchstaben, Ziffern, - und _"},
        {{{"klasse", "Ab-9_x"}, {"stufe", "2"}},
         "klasse steht allein im Link: Stufe und \u00dcbung stellt die Lehrkraft auf dem "
         "Klassenserver ein"},
        {{{"level", "2"}},
         "Der Link kennt \u201elevel\u201c nicht; er kennt stufe=N, uebe=ART,ART und "
         "ohne-uebung"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.fehler);
        EXPECT_EQ(LiesLink(fall.parameter).fehler, fall.fehler);
    }
}

// A class's link names its class alone; the levers come from the class server.
TEST(LiesLink, TakesAClassesAccessWordAlone) {
    // 5 + 59 gives 64 characters, taken, one below the 65 refused above; a link without klasse
    // leaves it empty.
    const std::string zugang = "Ab-9_" + std::string(59, 'z');
    const Linkwahl wahl = LiesLink({{"klasse", zugang}});
    EXPECT_EQ(wahl.fehler, "");
    EXPECT_EQ(wahl.klasse, zugang);
    EXPECT_EQ(LiesLink({{"stufe", "2"}}).klasse, "");
}

// The query of a teacher's choice, split at "&" and "=" as the page's link is, and read back.
Parameter AlsParameter(const std::string& text) {
    // Pieces are split at "&", and a piece without "=" gets std::nullopt. find returns npos past
    // the last "&", and std::min clamps it to the end: "stufe=2&ohne-uebung" gives {stufe, 2} and
    // {ohne-uebung, none}. An empty text gives no parameters, as a link with none.
    Parameter parameter;
    std::size_t anfang = 0;
    while (anfang < text.size()) {
        const std::size_t ende = std::min(text.find('&', anfang), text.size());
        const std::string teil = text.substr(anfang, ende - anfang);
        const std::size_t gleich = teil.find('=');
        parameter.emplace_back(
            teil.substr(0, gleich),
            gleich == std::string::npos ? std::nullopt : std::optional(teil.substr(gleich + 1)));
        // Steps past the "&"; after the last piece this exceeds the size and ends the loop.
        anfang = ende + 1;
    }
    return parameter;
}

// A package made for a class carries its choice as a link's query: the link's own words,
// nothing where the game starts that way by itself, and read back as the same choice.
TEST(Linktext, WritesTheChoiceInTheLinksWordsAndReadsBackTheSame) {
    struct Fall {
        std::int32_t stufe;
        bool nachFehlern;
        std::vector<Uebungsart> schwerpunkt;
        std::string text;
    };
    // Only what differs from level 1, practice after mistakes and no focus is written, in the
    // order stufe, uebe, ohne-uebung, with the focus in the order given; hoechsteStartstufe comes
    // out as 4.
    const Fall faelle[] = {
        {1, true, {}, ""},
        {3, true, {}, "stufe=3"},
        {1, true, {Uebungsart::Rechenreihenfolge}, "uebe=reihenfolge"},
        {4,
         false,
         {Uebungsart::PlusNegativeZahl, Uebungsart::Vorzeichenregel},
         "stufe=4&uebe=plus-negativ,vorzeichenregel&ohne-uebung"},
        {hoechsteStartstufe,
         true,
         {Uebungsart::Vorzeichenregel, Uebungsart::MinusNegativeZahl, Uebungsart::PlusNegativeZahl,
          Uebungsart::Rechenreihenfolge},
         "stufe=4&uebe=vorzeichenregel,minus-negativ,plus-negativ,reihenfolge"},
        {2, false, {}, "stufe=2&ohne-uebung"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        Uebungseinstellung uebung;
        uebung.nachFehlern = fall.nachFehlern;
        uebung.schwerpunkt = fall.schwerpunkt;
        const std::string text = Linktext(fall.stufe, uebung);
        EXPECT_EQ(text, fall.text);
        // Reading the written text back must give the same choice without error.
        const Linkwahl wahl = LiesLink(AlsParameter(text));
        EXPECT_EQ(wahl.fehler, "");
        EXPECT_EQ(wahl.stufe, fall.stufe);
        EXPECT_EQ(wahl.uebung.nachFehlern, fall.nachFehlern);
        EXPECT_EQ(wahl.uebung.schwerpunkt, fall.schwerpunkt);
    }
}

} // namespace
} // namespace minurix

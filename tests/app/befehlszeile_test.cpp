// SPDX-License-Identifier: GPL-3.0-or-later
// The command line read into the settings the game starts with: level, results file, practice
// after mistakes and the teacher's focus.
#include "app/befehlszeile.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace minurix {
namespace {

constexpr Uebungsart V = Uebungsart::Vorzeichenregel;
constexpr Uebungsart M = Uebungsart::MinusNegativeZahl;
constexpr Uebungsart P = Uebungsart::PlusNegativeZahl;
constexpr Uebungsart R = Uebungsart::Rechenreihenfolge;

struct Fall {
    std::vector<const char*> argumente; // after the program's name, each byte as given
    std::int32_t stufe;
    std::optional<std::string> bericht;
    bool nachFehlern;
    std::vector<Uebungsart> schwerpunkt;
    bool fehler; // whether the line is refused
};

const Fall faelle[] = {
    {{}, 1, std::nullopt, true, {}, false},
    {{"--stufe", "3"}, 3, std::nullopt, true, {}, false},
    {{"--stufe=4"}, 4, std::nullopt, true, {}, false},
    {{"-stufe", "2"}, 2, std::nullopt, true, {}, false},
    {{"--bericht", "klasse.csv"}, 1, "klasse.csv", true, {}, false},
    // The path's bytes as given, also where they are not UTF-8 (here Latin-1 "ä").
    {{"--bericht=7b/\xe4.csv"}, 1, "7b/\xe4.csv", true, {}, false},
    // An empty name is the results file's error, told when the file is checked.
    {{"--bericht="}, 1, "", true, {}, false},
    {{"--ohne-uebung"}, 1, std::nullopt, false, {}, false},
    {{"--uebe", "minus-negativ"}, 1, std::nullopt, true, {M}, false},
    // The kinds in the order given, each once; blanks around a word and empty words are left out.
    {{"--uebe", "reihenfolge,vorzeichenregel"}, 1, std::nullopt, true, {R, V}, false},
    {{"--uebe=plus-negativ, minus-negativ,,plus-negativ"}, 1, std::nullopt, true, {P, M}, false},
    {{"--uebe", "vorzeichenregel,minus-negativ,plus-negativ,reihenfolge"},
     1,
     std::nullopt,
     true,
     {V, M, P, R},
     false},
    // --ohne-uebung leaves the focus as it is.
    {{"--uebe=reihenfolge", "--ohne-uebung"}, 1, std::nullopt, false, {R}, false},
    {{"--ohne-uebung", "--stufe", "2", "--bericht", "b.csv", "--uebe", "plus-negativ"},
     2,
     "b.csv",
     false,
     {P},
     false},
    // A refused line starts no game; what it sets stays at the plain game's values.
    {{"--stufe", "5"}, 1, std::nullopt, true, {}, true},
    {{"--stufe", "0"}, 1, std::nullopt, true, {}, true},
    {{"--uebe", "Reihenfolge"}, 1, std::nullopt, true, {}, true},
    {{"--uebe=,"}, 1, std::nullopt, true, {}, true},
    {{"--uebe"}, 1, std::nullopt, true, {}, true},
    {{"--ohne-uebung=ja"}, 1, std::nullopt, true, {}, true},
    {{"--stufe", "2", "weiter"}, 2, std::nullopt, true, {}, true},
};

std::string Zeile(const Fall& fall) {
    std::string zeile = "minurix";
    for (const char* argument : fall.argumente) {
        zeile.append(" ").append(argument);
    }
    return zeile;
}

TEST(LiesBefehlszeile, ReadsTheSettingsOfTheGame) {
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(Zeile(fall));
        QStringList argumente{QStringLiteral("minurix")};
        for (const char* argument : fall.argumente) {
            argumente.append(QString::fromLatin1(argument));
        }
        const Befehlszeile gelesen = LiesBefehlszeile(argumente);
        EXPECT_EQ(gelesen.stufe, fall.stufe);
        EXPECT_EQ(gelesen.bericht, fall.bericht);
        EXPECT_EQ(gelesen.uebung.nachFehlern, fall.nachFehlern);
        EXPECT_EQ(gelesen.uebung.schwerpunkt, fall.schwerpunkt);
        EXPECT_EQ(!gelesen.fehler.isEmpty(), fall.fehler) << gelesen.fehler.toStdString();
        EXPECT_FALSE(gelesen.hilfe);
        EXPECT_FALSE(gelesen.version);
    }
}

} // namespace
} // namespace minurix

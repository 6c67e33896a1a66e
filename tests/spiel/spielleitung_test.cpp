// SPDX-License-Identifier: GPL-3.0-or-later
#include "spiel/spielleitung.h"

#include "spiel/ansagen.h"
#include "tests/support/bekannte_aufgaben.h"
#include "tests/support/skript_zufall.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace minurix {
namespace {

using testhilfe::fuenf;
using testhilfe::minusSechs;
using testhilfe::riesig;
using testhilfe::SkriptZufall;
using testhilfe::WertVon;
using testhilfe::WuerfeFuer;

const std::string fuenfWeg =
    "L\u00f6sungsweg: 5 minus (-2) ist 7, dann 7 minus 7 ist 0, dann 0 plus 3 ist 3";
const std::string nochmal = "Falsch! Versuch\u00b4s nochmal! 2. Versuch";
const std::string sieg =
    "Super!!! Du hast mich geschafft! Ich kann nicht mehr! Ich geb\u00b4s auf...";

// An exercise drawn at a level and the answers typed to it; "=" stands for the right value.
struct Zug {
    Aufgabe aufgabe;
    std::int32_t stufe;
    std::vector<std::string> antworten;
};

std::vector<Zug> BisStufe2() {
    return {{minusSechs[0], 1, {"="}}, {minusSechs[1], 1, {"="}}, {minusSechs[2], 1, {"="}}};
}

template <typename T> std::vector<T> Und(std::vector<T> vorne, const std::vector<T>& hinten) {
    vorne.insert(vorne.end(), hinten.begin(), hinten.end());
    return vorne;
}

// What the last check of the game comes to, and what is said and described of it.
struct Fall {
    const char* name;
    std::vector<Zug> zuege;
    Urteil urteil;
    std::uint8_t versuch;
    std::optional<Tipp> tipp;
    std::int32_t stufeVorher;
    std::int32_t stufe;
    std::int32_t punkte;
    bool gewonnen;
    bool mitWeg;
    std::string ansage;
    std::string beschreibung;
};

const Fall faelle[] = {
    {"right at the first attempt",
     {{fuenf, 1, {"="}}},
     Urteil::Richtig,
     1,
     std::nullopt,
     1,
     1,
     3,
     false,
     true,
     "Richtig!",
     "Richtig! 1. Versuch"},
    // 5 - 2 - 7 + 3: the negative number subtracted by its size.
    {"a typical mistake gets its hint and no way",
     {{fuenf, 1, {"-1"}}},
     Urteil::FalschNochmal,
     2,
     Tipp{Fehler::MinusNegativeZahl, Knoten::LinksUnten},
     1,
     1,
     0,
     false,
     false,
     nochmal + ". Tipp: Minus eine negative Zahl hei\u00dft plus.",
     nochmal + " Tipp: Minus eine negative Zahl hei\u00dft plus."},
    {"an answer that is no number gets no hint",
     {{fuenf, 1, {"x"}}},
     Urteil::FalschNochmal,
     2,
     std::nullopt,
     1,
     1,
     0,
     false,
     false,
     nochmal + ".",
     nochmal},
    // The third wrong answer gets the way to the value instead of a hint, -1 too.
    {"lost after the third wrong answer",
     {{fuenf, 1, {"x", "x", "-1"}}},
     Urteil::FalschVorbei,
     3,
     std::nullopt,
     1,
     1,
     0,
     false,
     true,
     "Falsch! Das richtige Ergebnis ist 3. " + fuenfWeg + ".",
     "Falsch! 3. Versuch " + fuenfWeg},
    {"right at the third attempt keeps the attempt",
     {{fuenf, 1, {"x", "x", "="}}},
     Urteil::Richtig,
     3,
     std::nullopt,
     1,
     1,
     3,
     false,
     true,
     "Richtig!",
     "Richtig! 3. Versuch"},
    {"level 2 reached", BisStufe2(), Urteil::Richtig, 1, std::nullopt, 1, 2, 12, false, true,
     "Richtig! Du bist jetzt auf Stufe 2.", "Richtig! 1. Versuch"},
    // 12 points keep 4/5 after a wrong answer: 10, level 1 again.
    {"back to level 1", Und(BisStufe2(), {{fuenf, 2, {"x"}}}), Urteil::FalschNochmal, 2,
     std::nullopt, 2, 1, 10, false, false, nochmal + ". Du bist jetzt auf Stufe 1.", nochmal},
    {"won", Und(BisStufe2(), {{riesig, 2, {"="}}}), Urteil::Richtig, 1, std::nullopt, 2, 5, 13466,
     true, true, "Richtig! " + sieg, sieg},
};

TEST(Spielleitung, DecidesEveryCheckAndWhatIsSaidOfIt) {
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        SkriptZufall zufall;
        Spielleitung spiel(zufall);
        spiel.Beginne();
        std::optional<Pruefung> letzte;
        for (const Zug& zug : fall.zuege) {
            zufall.Dazu(WuerfeFuer(zug.aufgabe, zug.stufe));
            spiel.BeginneAufgabe();
            (void)spiel.ErzeugeAufgabe({});
            for (const std::string& antwort : zug.antworten) {
                letzte =
                    spiel.Pruefe(antwort == "=" ? std::to_string(WertVon(zug.aufgabe)) : antwort);
            }
        }
        ASSERT_TRUE(letzte);
        const Pruefung& p = *letzte;
        EXPECT_EQ(p.urteil, fall.urteil);
        EXPECT_EQ(p.richtigerWert, WertVon(fall.zuege.back().aufgabe));
        EXPECT_EQ(p.versuch, fall.versuch);
        EXPECT_EQ(p.tipp, fall.tipp);
        EXPECT_EQ(p.stufeVorher, fall.stufeVorher);
        EXPECT_EQ(p.stufe, fall.stufe);
        EXPECT_EQ(p.punkte, fall.punkte);
        EXPECT_EQ(p.gewonnen, fall.gewonnen);
        ASSERT_EQ(p.weg.has_value(), fall.mitWeg);
        EXPECT_EQ(spiel.Weg(), p.weg);
        EXPECT_EQ(spiel.NimmtAntwort(), fall.urteil == Urteil::FalschNochmal);
        EXPECT_EQ(PruefAnsage(p), fall.ansage);
        EXPECT_EQ(Antwortfeldbeschreibung(p), fall.beschreibung);
        EXPECT_EQ(zufall.Uebrig(), 0U);
    }
}

// No answer counts before the first exercise or while a generation runs: the value the window
// still shows then is the last exercise's. And the way of an exercise is gone with the next.
TEST(Spielleitung, TakesAnswersOnlyToAnOpenExercise) {
    SkriptZufall zufall;
    Spielleitung spiel(zufall);
    spiel.Beginne();
    EXPECT_FALSE(spiel.NimmtAntwort());

    zufall.Dazu(WuerfeFuer(fuenf, 1));
    spiel.BeginneAufgabe();
    (void)spiel.ErzeugeAufgabe({});
    EXPECT_TRUE(spiel.NimmtAntwort());
    (void)spiel.Pruefe("3");
    EXPECT_FALSE(spiel.NimmtAntwort());
    EXPECT_TRUE(spiel.Weg());

    // The first pass repeats the value 3 and is drawn again.
    zufall.Dazu(WuerfeFuer(fuenf, 1));
    zufall.Dazu(WuerfeFuer(minusSechs[0], 1));
    spiel.BeginneAufgabe();
    EXPECT_FALSE(spiel.Weg());
    std::vector<bool> nimmtWaehrenddessen;
    (void)spiel.ErzeugeAufgabe([&] { nimmtWaehrenddessen.push_back(spiel.NimmtAntwort()); });
    EXPECT_EQ(nimmtWaehrenddessen, (std::vector<bool>{false, false}));
    EXPECT_TRUE(spiel.NimmtAntwort());
    EXPECT_EQ(spiel.Stand().versuch, 1);
    EXPECT_EQ(spiel.Bilanz().gestellt, 2);
}

} // namespace
} // namespace minurix

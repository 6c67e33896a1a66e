// SPDX-License-Identifier: GPL-3.0-or-later
// What the game counts for its record, and the practice it poses, played through the game
// alone: scripted draws, typed answers, and the tally at the end.
#include "spiel/spielleitung.h"

#include "tests/support/bekannte_aufgaben.h"
#include "tests/support/erwartete_bilanz.h"
#include "tests/support/skript_zufall.h"
#include "tests/support/vorhaben_kuerzel.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace minurix {
namespace {

using testhilfe::fuenf;
using testhilfe::MacheAufgabe;
using testhilfe::minusSechs;
using testhilfe::riesig;
using testhilfe::SkriptZufall;
using testhilfe::WertVon;
using testhilfe::WuerfeFuer;

// [(-3) + 4] * [2 - (-6)] = 8
const Aufgabe zweiKlammern = MacheAufgabe(-3, 4, 2, -6, 0, 2, 1, 1);
// [4 + (-2)] * 3 + 5 = 11
const Aufgabe plusNegativ = MacheAufgabe(4, -2, 3, 5, 0, 2, 0, 0);
// (-7) * 3 - 4 + 2 = -23
const Aufgabe linksLastig = MacheAufgabe(-7, 3, 4, 2, 2, 1, 0, 0);
// 2 - (-6) + 3 - 4 = 7; -5 subtracts the negative number by its size.
const Aufgabe sieben = MacheAufgabe(2, -6, 3, 4, 1, 0, 1, 0);

// One exercise: the exercises its passes draw, in order (none for a lost one posed again), and
// the answers typed to it; "=" stands for the right value, "x" is no number and so explains no
// mistake.
struct Zug {
    std::vector<Aufgabe> gezogen;
    std::vector<std::string> antworten;
};

std::vector<Aufgabe> Oft(const Aufgabe& aufgabe, int mal) {
    return std::vector<Aufgabe>(static_cast<std::size_t>(mal), aufgabe);
}

// What became of each kind of practice, in the order sign rule, minus a negative number, plus
// a negative number, order of operations.
using testhilfe::Uebungen;

struct Partie {
    const char* name;
    std::int32_t startStufe;
    Uebungseinstellung uebung;
    std::vector<Zug> zuege;
    // Why each exercise was posed, one token an exercise: - ordinary, W a lost one again, or
    // the kind a practice exercise practises, V, M, P or R.
    const char* vorhaben;
    Spielbilanz erwartet;
};

using testhilfe::Bilanz;

Uebungen NurMinusNegativ(Uebungszahlen zahlen) {
    Uebungen uebungen{};
    uebungen[static_cast<std::size_t>(Uebungsart::MinusNegativeZahl)] = zahlen;
    return uebungen;
}

const Uebungseinstellung ohneUebung{false, {}};
const Uebungseinstellung nachFehlern{true, {}};

// The hint kinds in their order: sign rule, minus a negative number, plus a negative number,
// order of operations, sign of the whole.
const Partie partien[] = {
    {"an exercise posed and never checked is open",
     2,
     ohneUebung,
     {{{fuenf}, {}}},
     "-",
     Bilanz(2, 1, {0, 0, 0}, 0, 12, 2, 2, {0, 0, 0, 0, 0}, 0)},
    // 4, then 4 x 4/5 = 3 + 4 = 7, then 7 -> 6 -> 4 + 4 = 8 points.
    {"right at the first, second and third attempt",
     1,
     ohneUebung,
     {{{minusSechs[0]}, {"="}}, {{minusSechs[1]}, {"x", "="}}, {{minusSechs[2]}, {"x", "x", "="}}},
     "- - -",
     Bilanz(1, 3, {1, 1, 1}, 0, 8, 1, 1, {0, 0, 0, 0, 0}, 3)},
    // 12 -> 10 -> 6 -> 2: the level falls, the highest stays.
    {"lost from level 2",
     2,
     ohneUebung,
     {{{fuenf}, {"x", "x", "x"}}},
     "-",
     Bilanz(2, 1, {0, 0, 0}, 1, 2, 1, 2, {0, 0, 0, 0, 0}, 3)},
    // 75 -> 60 -> 36 -> +12 = 48; -> 38 -> +9 = 47; -> 38 -> 23 -> 9. The third wrong answer
    // gets the way to the value instead of a hint. Each kind of practice counts its mistake also
    // where the game does not practise after mistakes; the sign of the whole is no kind.
    {"every kind of hint, from level 4",
     4,
     ohneUebung,
     {{{zweiKlammern}, {"-4", "11", "="}},
      {{plusNegativ}, {"23", "="}},
      {{linksLastig}, {"19", "23", "x"}}},
     "- - -",
     Bilanz(4, 3, {0, 1, 1}, 1, 9, 1, 4, {1, 1, 1, 1, 1}, 1,
            {{{1, 0, 0, std::nullopt},
              {1, 0, 0, std::nullopt},
              {1, 0, 0, std::nullopt},
              {1, 0, 0, std::nullopt}}})},
    // 12 + 961 x 7 x 2 points.
    {"won",
     1,
     ohneUebung,
     {{{minusSechs[0]}, {"="}},
      {{minusSechs[1]}, {"="}},
      {{minusSechs[2]}, {"="}},
      {{riesig}, {"="}}},
     "- - - -",
     Bilanz(1, 4, {4, 0, 0}, 0, 13466, 5, 5, {0, 0, 0, 0, 0}, 0)},

    // With practice after mistakes. Minus a negative number becomes due, is practised in the
    // next exercise but one and every second exercise after, and is secure again once 2 of its
    // last 3 practice exercises were right at the first attempt. 0 -> 0 + 3; + 4 = 7; + 3 = 10;
    // + 4 = 14, level 2; -> 11, level 1, + 3 = 14, level 2; + 8 = 22; + 6 = 28, level 3; + 12 = 40.
    {"a kind practised until it is secure",
     1,
     nachFehlern,
     {{{fuenf}, {"-1", "="}},
      {{minusSechs[0]}, {"="}},
      {{fuenf}, {"="}},
      {{minusSechs[1]}, {"="}},
      {{sieben}, {"-5", "="}},
      {{minusSechs[0]}, {"="}},
      {{fuenf}, {"="}},
      {{minusSechs[1]}, {"="}}},
     "- - M - M - M -",
     Bilanz(1, 8, {6, 2, 0}, 0, 40, 3, 3, {0, 2, 0, 0, 0}, 0, NurMinusNegativ({2, 3, 2, true}))},
    // The mistake of the third attempt makes its kind due as any other: the lost exercise is
    // practised and comes back as the third after it. The exercise is over, so no hint is shown
    // and the answer counts as one without a hint. 0 -> 0 -> 0 -> 0; + 4 = 4; + 3 = 7; + 3 = 10;
    // + 3 = 13, level 2.
    {"lost by a typical mistake at the third attempt",
     1,
     nachFehlern,
     {{{fuenf}, {"x", "x", "-1"}},
      {{minusSechs[0]}, {"="}},
      {{sieben}, {"="}},
      {{}, {"="}},
      {{sieben}, {"="}}},
     "- - M W M",
     Bilanz(1, 5, {4, 0, 0}, 1, 13, 2, 2, {0, 0, 0, 0, 0}, 3, NurMinusNegativ({1, 2, 2, true}), 1,
            1)},
    // A kind still due at the end is not secure: 0 -> 0 + 3 = 3.
    {"a kind due at the end",
     1,
     nachFehlern,
     {{{fuenf}, {"-1", "="}}},
     "-",
     Bilanz(1, 1, {0, 1, 0}, 0, 3, 1, 1, {0, 1, 0, 0, 0}, 0, NurMinusNegativ({1, 0, 0, false}))},
    // Where no exercise of the 1999 passes practises the kind, an ordinary one comes and the
    // kind stays due: its practice exercise is the next. 0 -> 0 + 3 = 3; + 4 = 7; + 4 = 11;
    // + 3 = 14.
    {"a practice exercise that cannot be drawn",
     1,
     nachFehlern,
     {{{fuenf}, {"-1", "="}},
      {{minusSechs[0]}, {"="}},
      {Oft(minusSechs[1], 1999 + 1), {"="}},
      {{fuenf}, {"="}}},
     "- - - M",
     Bilanz(1, 4, {3, 1, 0}, 0, 14, 2, 2, {0, 1, 0, 0, 0}, 0, NurMinusNegativ({1, 1, 1, false}))},
    // A lost exercise comes back once, as the third after it; lost again, it stays lost. The
    // record counts both as posed again and the one solved. 0 -> 0 -> 0 -> 0; + 4 = 4; + 4 = 8;
    // + 4 = 12, level 2; -> 10 -> 6 -> 2, level 1; + 4 = 6; + 4 = 10; -> 8 -> 5 -> 2; + 4 = 6.
    {"lost exercises posed again, one solved",
     1,
     nachFehlern,
     {{{minusSechs[0]}, {"x", "x", "x"}},
      {{minusSechs[1]}, {"="}},
      {{minusSechs[2]}, {"="}},
      {{}, {"="}},
      {{fuenf}, {"x", "x", "x"}},
      {{minusSechs[1]}, {"="}},
      {{minusSechs[2]}, {"="}},
      {{}, {"x", "x", "x"}},
      {{minusSechs[0]}, {"="}}},
     "- - - W - - - W -",
     Bilanz(1, 9, {6, 0, 0}, 3, 6, 1, 2, {0, 0, 0, 0, 0}, 9, {}, 2, 1)},
};

using testhilfe::Kuerzel;

TEST(Spielbilanz, CountsTheGameAndItsPracticeForTheRecord) {
    for (const Partie& partie : partien) {
        SCOPED_TRACE(partie.name);
        SkriptZufall zufall;
        Spielleitung spiel(zufall, partie.startStufe, partie.uebung);
        spiel.Beginne();
        std::string vorhaben;
        for (const Zug& zug : partie.zuege) {
            for (const Aufgabe& aufgabe : zug.gezogen) {
                zufall.Dazu(WuerfeFuer(aufgabe, spiel.Stand().stufe));
            }
            spiel.BeginneAufgabe();
            (void)spiel.ErzeugeAufgabe({});
            ASSERT_EQ(zufall.Uebrig(), 0U) << "after exercise " << spiel.Bilanz().gestellt;
            if (!vorhaben.empty()) {
                vorhaben += ' ';
            }
            vorhaben += Kuerzel(spiel.AktuellesVorhaben());
            const std::int32_t wert = WertVon(spiel.AktuelleAufgabe());
            for (const std::string& antwort : zug.antworten) {
                (void)spiel.Pruefe(antwort == "=" ? std::to_string(wert) : antwort);
            }
        }
        EXPECT_EQ(vorhaben, partie.vorhaben);
        const Spielbilanz& bilanz = spiel.Bilanz();
        const Spielbilanz& erwartet = partie.erwartet;
        EXPECT_EQ(bilanz.startStufe, erwartet.startStufe);
        EXPECT_EQ(bilanz.gestellt, erwartet.gestellt);
        EXPECT_EQ(bilanz.richtigImVersuch, erwartet.richtigImVersuch);
        EXPECT_EQ(bilanz.verloren, erwartet.verloren);
        EXPECT_EQ(bilanz.punkte, erwartet.punkte);
        EXPECT_EQ(bilanz.stufe, erwartet.stufe);
        EXPECT_EQ(bilanz.hoechsteStufe, erwartet.hoechsteStufe);
        EXPECT_EQ(bilanz.gewonnen, erwartet.gewonnen);
        EXPECT_EQ(bilanz.mitTipp, erwartet.mitTipp);
        EXPECT_EQ(bilanz.ohneTipp, erwartet.ohneTipp);
        for (std::size_t art = 0; art < anzahlUebungsarten; ++art) {
            SCOPED_TRACE(testing::Message() << "kind of practice "
                                            << "VMPR"[art]);
            EXPECT_EQ(bilanz.uebung[art].fehler, erwartet.uebung[art].fehler);
            EXPECT_EQ(bilanz.uebung[art].gestellt, erwartet.uebung[art].gestellt);
            EXPECT_EQ(bilanz.uebung[art].richtigImErsten, erwartet.uebung[art].richtigImErsten);
            EXPECT_EQ(bilanz.uebung[art].sicher, erwartet.uebung[art].sicher);
        }
        EXPECT_EQ(bilanz.wiederholt, erwartet.wiederholt);
        EXPECT_EQ(bilanz.wiederholtGeloest, erwartet.wiederholtGeloest);
        EXPECT_TRUE(bilanz.schwerpunkt.empty());
    }
}

// The teacher's focus stands in the record as given, whatever the game comes to.
TEST(Spielbilanz, KeepsTheFocus) {
    SkriptZufall zufall;
    const std::vector<Uebungsart> schwerpunkt{Uebungsart::Rechenreihenfolge,
                                              Uebungsart::MinusNegativeZahl};
    Spielleitung spiel(zufall, 1, {true, schwerpunkt});
    spiel.Beginne();
    EXPECT_EQ(spiel.Bilanz().schwerpunkt, schwerpunkt);
}

} // namespace
} // namespace minurix

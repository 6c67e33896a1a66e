// SPDX-License-Identifier: GPL-3.0-or-later
#include "klasse/klasse.h"

#include "scoring/datensatz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace minurix {
namespace {

Spiel SpielVon(const char* name, std::int64_t beginn) {
    Spiel spiel;
    spiel.bilanz.gestellt = 1;
    spiel.bilanz.richtigImVersuch = {1, 0, 0};
    spiel.umstaende = {{beginn, 60}, {beginn + 90, 60}, name, "raum-1", "1.4"};
    return spiel;
}

std::string Zeile(const Spiel& spiel) {
    return Datensatz(spiel.bilanz, spiel.umstaende);
}

// The same record in the shared file, in the class folder and in a file opened twice counts
// once; games that differ in any column count each.
TEST(LiesKlasse, CountsEachGameOnce) {
    const Spiel anna = SpielVon("anna", 1768478400);
    const Spiel ben = SpielVon("ben", 1768478400);
    Spiel annaSpaeter = anna;
    annaSpaeter.umstaende.ende.sekunden += 1;
    annaSpaeter.bilanz.punkte = 0;
    Spiel annaNachher = annaSpaeter;
    annaNachher.bilanz.punkte = 1;
    const std::string geteilt = Dateianfang() + Zeile(anna) + Zeile(ben) + Zeile(annaSpaeter);
    const std::vector<Eingelesen> dateien{
        {"ergebnisse.csv", geteilt},
        {"anna-raum-1-2026-01-15.csv", Dateianfang() + Zeile(anna)},
        {"ergebnisse.csv", geteilt},
        {"notizen.txt", "Notizen zur 7b\r\n"},
        {"nachher.csv", Dateianfang() + Zeile(annaNachher) + "kaputt\r\n"},
    };
    const Klasse klasse = LiesKlasse(dateien);
    EXPECT_EQ(klasse.spiele, (std::vector<Spiel>{anna, ben, annaSpaeter, annaNachher}));
    ASSERT_EQ(klasse.befunde.size(), dateien.size());
    for (std::size_t i = 0; i < dateien.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(klasse.befunde.at(i).name, dateien.at(i).name);
        EXPECT_EQ(klasse.befunde.at(i).keineErgebnisdatei.has_value(), i == 3);
        EXPECT_EQ(klasse.befunde.at(i).fehler.size(), i == 4 ? 1U : 0U);
    }
}

// An earlier version's line and this version's line of the same game are different records:
// the one has the practice, the other has not.
TEST(LiesKlasse, KeepsTheEarlierLineOfAGameApart) {
    const Spiel anna = SpielVon("anna", 1768478400);
    std::string frueher = Zeile(anna);
    for (int i = 0; i < 19; ++i) {
        frueher.erase(frueher.rfind(';'), std::string::npos);
    }
    const Klasse klasse = LiesKlasse({{"a.csv", Dateianfang() + frueher + "\r\n" + Zeile(anna)}});
    ASSERT_EQ(klasse.spiele.size(), 2U);
    EXPECT_FALSE(klasse.spiele.at(0).mitUebung);
    EXPECT_TRUE(klasse.spiele.at(1).mitUebung);
}

// A game that differs from another in any one field is a record of its own, and is kept beside
// it; the same record written otherwise, with a field quoted that needs no quotes, a line end
// of LF alone or a later version's further field, counts once.
TEST(LiesKlasse, TellsRecordsApartByEveryFieldAndNotByTheirWriting) {
    const Spiel anna = SpielVon("anna", 1768478400);
    struct Abwandlung {
        const char* was;
        void (*aendere)(Spiel&);
    };
    const Abwandlung abwandlungen[] = {
        {"offset",
         [](Spiel& s) {
             s.umstaende.beginn.minutenOstwaerts = s.umstaende.ende.minutenOstwaerts = 120;
         }},
        {"host", [](Spiel& s) { s.umstaende.rechner = "raum-2"; }},
        {"version", [](Spiel& s) { s.umstaende.version = "1.3"; }},
        {"attempt",
         [](Spiel& s) {
             s.bilanz.richtigImVersuch = {0, 1, 0};
         }},
        {"won", [](Spiel& s) { s.bilanz.gewonnen = true; }},
        {"highest level", [](Spiel& s) { s.bilanz.hoechsteStufe = 3; }},
        {"hint", [](Spiel& s) { s.bilanz.mitTipp.back() = 1; }},
        {"practice's mistakes", [](Spiel& s) { s.bilanz.uebung.front().fehler = 1; }},
        {"secure", [](Spiel& s) { s.bilanz.uebung.back().sicher = false; }},
        {"repeated", [](Spiel& s) { s.bilanz.wiederholt = 1; }},
        {"focus", [](Spiel& s) { s.bilanz.schwerpunkt = {Uebungsart::PlusNegativeZahl}; }},
    };
    std::string text = Dateianfang() + Zeile(anna);
    std::vector<Spiel> erwartet{anna};
    for (const Abwandlung& abwandlung : abwandlungen) {
        Spiel spiel = anna;
        abwandlung.aendere(spiel);
        text += Zeile(spiel);
        erwartet.push_back(spiel);
    }
    const std::string zeile = Zeile(anna);
    std::string zitiert = zeile;
    zitiert.replace(zitiert.find(";anna;"), 6, ";\"anna\";");
    const std::string nurLf = zeile.substr(0, zeile.size() - 2) + "\n";
    const std::string weiter = zeile.substr(0, zeile.size() - 2) + ";weiter\r\n";
    text += zitiert + nurLf + weiter;

    const Klasse klasse = LiesKlasse({{"ergebnisse.csv", text}});
    EXPECT_TRUE(klasse.befunde.at(0).fehler.empty());
    ASSERT_EQ(klasse.spiele.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "the game itself" : abwandlungen[i - 1].was);
        EXPECT_EQ(klasse.spiele.at(i), erwartet.at(i));
    }
}

// A record that a game is still writing into the class folder, under a name that begins with a
// dot, and a system's own file are passed over without a word, also deep in a folder opened.
TEST(LiesKlasse, PassesOverFilesWhoseNameBeginsWithADot) {
    const Spiel anna = SpielVon("anna", 1768478400);
    const std::string satz = Dateianfang() + Zeile(anna);
    const Klasse klasse = LiesKlasse({
        {"7b/.anna_pc07_2026-01-15T130000+0100_4711.csv.Xy12Ab", satz.substr(0, 40)},
        {".DS_Store", "\x00\x01"},
        {"7b/anna_pc07_2026-01-15T130000+0100_4711.csv", satz},
        {"7b.kopie/ben.csv", "kein Datensatz\r\n"},
    });
    EXPECT_EQ(klasse.spiele, std::vector<Spiel>{anna});
    ASSERT_EQ(klasse.befunde.size(), 2U);
    EXPECT_EQ(klasse.befunde.at(0).name, "7b/anna_pc07_2026-01-15T130000+0100_4711.csv");
    EXPECT_EQ(klasse.befunde.at(1).name, "7b.kopie/ben.csv");
    EXPECT_TRUE(klasse.befunde.at(1).keineErgebnisdatei);
}

} // namespace
} // namespace minurix

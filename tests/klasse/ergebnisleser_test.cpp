// SPDX-License-Identifier: GPL-3.0-or-later
#include "klasse/ergebnisleser.h"

#include "lernhilfe/fehlrechnung.h"
#include "scoring/datensatz.h"
#include "spiel/spielleitung.h"
#include "tests/support/saat.h"
#include "tests/support/saat_zufall.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace minurix {
namespace {

// 2026-01-15T12:00:00Z.
constexpr std::int64_t winter = 1768478400;

// A game with a different value in every column that the record has.
Spiel JedeSpalteAnders() {
    Spiel spiel;
    Spielbilanz& b = spiel.bilanz;
    b.startStufe = 2;
    b.gestellt = 7;
    b.richtigImVersuch = {3, 2, 1};
    b.verloren = 0;
    b.punkte = -31;
    b.stufe = 3;
    b.hoechsteStufe = 4;
    b.gewonnen = true;
    b.mitTipp = {5, 6, 8, 9, 10};
    b.ohneTipp = 11;
    b.uebung = {{{12, 2, 1, true}, {13, 3, 2, false}, {0, 0, 0, std::nullopt}, {1, 4, 0, false}}};
    b.wiederholt = 2;
    b.wiederholtGeloest = 1;
    b.schwerpunkt = {Uebungsart::PlusNegativeZahl, Uebungsart::Vorzeichenregel};
    spiel.umstaende = {
        {winter, 60}, {winter + 754, -210}, "Gro\u00df; \"B\"\r\nzwei", "raum;12", "1.4"};
    return spiel;
}

// The line of a game as the earlier version wrote it: the first 23 fields. Only for games whose
// fields hold no ";".
std::string FruehereZeile(const Spiel& spiel) {
    std::string zeile = Datensatz(spiel.bilanz, spiel.umstaende);
    std::size_t ende = 0;
    for (std::size_t feld = 0; feld < spaltenFruehererFassung; ++feld) {
        ende = zeile.find(';', ende) + 1;
    }
    return zeile.substr(0, ende - 1) + "\r\n";
}

// The earlier version's header.
std::string FruehererAnfang() {
    const std::vector<std::string> namen = Spaltennamen();
    std::string kopf = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < spaltenFruehererFassung; ++i) {
        kopf += (i == 0 ? "" : ";") + namen.at(i);
    }
    return kopf + "\r\n";
}

// As the earlier version's line reads back: nothing of the practice.
Spiel OhneUebung(Spiel spiel) {
    Spiel frueher;
    frueher.bilanz.startStufe = spiel.bilanz.startStufe;
    frueher.bilanz.gestellt = spiel.bilanz.gestellt;
    frueher.bilanz.richtigImVersuch = spiel.bilanz.richtigImVersuch;
    frueher.bilanz.verloren = spiel.bilanz.verloren;
    frueher.bilanz.punkte = spiel.bilanz.punkte;
    frueher.bilanz.stufe = spiel.bilanz.stufe;
    frueher.bilanz.hoechsteStufe = spiel.bilanz.hoechsteStufe;
    frueher.bilanz.gewonnen = spiel.bilanz.gewonnen;
    frueher.bilanz.mitTipp = spiel.bilanz.mitTipp;
    frueher.bilanz.ohneTipp = spiel.bilanz.ohneTipp;
    frueher.umstaende = spiel.umstaende;
    frueher.mitUebung = false;
    return frueher;
}

// A game played by the game's own rules: each exercise is answered right at once, after a
// typical mistake, or lost by three of them, as the dice say.
Spielbilanz GespieltesSpiel(std::uint32_t saat, std::int32_t startStufe,
                            Uebungseinstellung uebung) {
    testhilfe::SaatZufall zufall(saat);
    std::mt19937 schueler(saat);
    Spielleitung spiel(zufall, startStufe, std::move(uebung));
    spiel.Beginne();
    for (int aufgabe = 0; aufgabe < 40 && spiel.Stand().stufe < 5; ++aufgabe) {
        spiel.BeginneAufgabe();
        const std::int32_t wert = spiel.ErzeugeAufgabe([] {}).wert;
        const std::vector<Fehlrechnung> fehler = Fehlrechnungen(spiel.AktuelleAufgabe());
        const int falsche = fehler.empty() ? 0 : static_cast<int>(schueler() % 5) - 1;
        for (int versuch = 0; versuch < falsche && spiel.NimmtAntwort(); ++versuch) {
            (void)spiel.Pruefe(std::to_string(fehler.at(schueler() % fehler.size()).wert));
        }
        if (spiel.NimmtAntwort()) {
            (void)spiel.Pruefe(std::to_string(wert));
        }
    }
    return spiel.Bilanz();
}

// What the game's own code writes reads back to the same game, every column of it.
TEST(LiesErgebnisdatei, ReadsBackWhatTheGameWrites) {
    const std::uint32_t saat = testhilfe::Saat();
    std::vector<Spiel> spiele{JedeSpalteAnders()};
    const Uebungseinstellung einstellungen[] = {
        {}, {true, {Uebungsart::MinusNegativeZahl}}, {false, {}}};
    // Games are played until they have brought every state that the columns tell: a kind
    // secure, due and never due at the end, and an exercise lost.
    bool sicher = false, faellig = false, nie = false, verloren = false;
    for (std::int32_t i = 0; i < 100 && !(i >= 6 && sicher && faellig && nie && verloren); ++i) {
        Spiel spiel;
        spiel.bilanz = GespieltesSpiel(saat + i, 1 + i % 4, einstellungen[i % 3]);
        spiel.umstaende = {{winter + i * 3600, 60},
                           {winter + i * 3600 + 600 + i, 60},
                           i % 2 ? "anna" : "ben",
                           std::string(rechnerImBrowser),
                           "1.4"};
        for (const Uebungszahlen& zahlen : spiel.bilanz.uebung) {
            sicher |= zahlen.sicher == true;
            faellig |= zahlen.sicher == false;
            nie |= !zahlen.sicher;
        }
        verloren |= spiel.bilanz.verloren > 0;
        spiele.push_back(spiel);
    }
    ASSERT_TRUE(sicher && faellig && nie && verloren);
    std::string text = Dateianfang();
    for (const Spiel& spiel : spiele) {
        text += Datensatz(spiel.bilanz, spiel.umstaende);
    }
    const Ergebnisdatei datei = LiesErgebnisdatei(text);
    EXPECT_FALSE(datei.keineErgebnisdatei);
    EXPECT_TRUE(datei.fehler.empty());
    ASSERT_EQ(datei.spiele.size(), spiele.size());
    for (std::size_t i = 0; i < spiele.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(datei.spiele.at(i), spiele.at(i));
    }
}

// A file of the earlier version, continued by this one: its records without the practice, and
// this version's records with it, although the header names only the earlier columns.
TEST(LiesErgebnisdatei, ReadsAFileBegunByTheEarlierVersion) {
    Spiel neu = JedeSpalteAnders();
    neu.umstaende.anmeldename = "carla";
    neu.umstaende.rechner = "raum-12";
    const Spiel alt = OhneUebung(neu);
    const std::string text = FruehererAnfang() + FruehereZeile(neu) +
                             Datensatz(neu.bilanz, neu.umstaende) + FruehereZeile(neu);
    const Ergebnisdatei datei = LiesErgebnisdatei(text);
    EXPECT_FALSE(datei.keineErgebnisdatei);
    EXPECT_TRUE(datei.fehler.empty());
    ASSERT_EQ(datei.spiele.size(), 3U);
    EXPECT_EQ(datei.spiele.at(0), alt);
    EXPECT_EQ(datei.spiele.at(1), neu);
    EXPECT_EQ(datei.spiele.at(2), alt);
    // And the earlier version's line in a file that this version began.
    const Ergebnisdatei neueDatei = LiesErgebnisdatei(Dateianfang() + FruehereZeile(neu));
    ASSERT_EQ(neueDatei.spiele.size(), 1U);
    EXPECT_EQ(neueDatei.spiele.at(0), alt);
}

// What a file may have become outside the game and still be read: no byte order mark, LF line
// ends, empty lines, a header again where files were joined, fields a later version appends.
TEST(LiesErgebnisdatei, ReadsWhatToolsMakeOfTheFile) {
    Spiel spiel = JedeSpalteAnders();
    spiel.umstaende.anmeldename = "dana";
    const std::string zeile = Datensatz(spiel.bilanz, spiel.umstaende);
    std::string lf = zeile;
    lf.erase(lf.size() - 2, 1);
    const std::string kopf = Dateianfang().substr(3);
    const std::string spaeter = zeile.substr(0, zeile.size() - 2) + ";neu;\"mehr;\"\r\n";
    const Ergebnisdatei datei =
        LiesErgebnisdatei(kopf + lf + "\r\n\n" + Dateianfang() + zeile + spaeter);
    EXPECT_FALSE(datei.keineErgebnisdatei);
    EXPECT_TRUE(datei.fehler.empty()) << datei.fehler.front().grund;
    ASSERT_EQ(datei.spiele.size(), 3U);
    for (const Spiel& gelesen : datei.spiele) {
        EXPECT_EQ(gelesen, spiel);
    }
}

TEST(LiesErgebnisdatei, NamesWhyATextIsNoResultsFile) {
    const std::string keine =
        "Die Datei ist keine Ergebnisdatei: ihre erste Zeile nennt nicht die Spalten "
        "\u201eBeginn\u201c, \u201eEnde\u201c, \u201eDauer (s)\u201c und so fort.";
    const std::string kopf = Dateianfang();
    struct Fall {
        const char* name;
        std::string text;
        std::string grund;
    };
    const Fall faelle[] = {
        {"empty", "", "Die Datei ist leer."},
        {"only the byte order mark", "\xEF\xBB\xBF", "Die Datei ist leer."},
        {"another table", "Name;Note\r\nanna;2\r\n", keine},
        {"a record without its header", Datensatz(Spielbilanz{}, {}), keine},
        {"a header cut off", kopf.substr(0, 40), keine},
        {"the header saved as Latin-1",
         FruehererAnfang().replace(FruehererAnfang().find("\u00f6"), 2, "\xF6"), keine},
        {"a header of neither version", kopf.substr(0, kopf.find(";Fehler Minus")) + "\r\n", keine},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Ergebnisdatei datei = LiesErgebnisdatei(fall.text);
        EXPECT_EQ(datei.keineErgebnisdatei, fall.grund);
        EXPECT_TRUE(datei.spiele.empty());
    }
    // A header alone is a file without games.
    const Ergebnisdatei leer = LiesErgebnisdatei(kopf);
    EXPECT_FALSE(leer.keineErgebnisdatei);
    EXPECT_TRUE(leer.spiele.empty() && leer.fehler.empty());
}

// A good game's fields, each without ";" or a quote, as a test changes them.
std::vector<std::string> GuteFelder() {
    Spiel spiel = JedeSpalteAnders();
    spiel.umstaende.anmeldename = "emil";
    spiel.umstaende.rechner = "raum-3";
    // A focus of two kinds has a comma, and its field stands in quotes.
    spiel.bilanz.schwerpunkt = {Uebungsart::PlusNegativeZahl};
    std::vector<std::string> felder;
    const std::string zeile = Datensatz(spiel.bilanz, spiel.umstaende);
    std::size_t anfang = 0;
    for (std::size_t ende = 0; (ende = zeile.find_first_of(";\r", anfang)) != std::string::npos;
         anfang = ende + 1) {
        felder.push_back(zeile.substr(anfang, ende - anfang));
    }
    return felder;
}

std::string Verbunden(const std::vector<std::string>& felder) {
    std::string zeile;
    for (const std::string& feld : felder) {
        zeile += (zeile.empty() ? "" : ";") + feld;
    }
    return zeile;
}

std::string MitFeld(std::size_t spalte, const std::string& wert) {
    std::vector<std::string> felder = GuteFelder();
    felder.at(spalte) = wert;
    return Verbunden(felder);
}

// Each broken line is told with its line and reason, and the lines around it are still read.
TEST(LiesErgebnisdatei, TellsEachLineThatIsNoRecord) {
    const std::string gut = Verbunden(GuteFelder());
    struct Fall {
        const char* name;
        std::string zeile;
        std::string grund;
    };
    const auto im = [](const char* spalte, const char* wert, const char* was) {
        return std::string("Im Feld \u201e") + spalte + "\u201c steht \u201e" + wert + "\u201c, " +
               was + ".";
    };
    const Fall faelle[] = {
        {"three fields", "a;b;c", "Die Zeile hat 3 Felder, ein Datensatz hat 23 oder 42."},
        {"one field short", gut.substr(0, gut.rfind(';')),
         "Die Zeile hat 41 Felder, ein Datensatz hat 23 oder 42."},
        {"a record's start and then another record", gut.substr(0, 60) + gut,
         im("Startstufe", "754", "keine Zahl von 1 bis 4")},
        {"a word for a number", MitFeld(6, "sieben"), im("Aufgaben", "sieben", "keine ganze Zahl")},
        {"a count below 0", MitFeld(10, "-1"), im("Verloren", "-1", "keine Zahl von 0 an")},
        {"a number beyond 32 bits", MitFeld(21, "99999999999"),
         im("Falsch ohne Tipp", "99999999999", "keine ganze Zahl")},
        {"a sign before a count", MitFeld(7, "+3"),
         im("Richtig im 1. Versuch", "+3", "keine ganze Zahl")},
        {"a start level of 5", MitFeld(5, "5"), im("Startstufe", "5", "keine Zahl von 1 bis 4")},
        {"level 0 at the end", MitFeld(13, "0"),
         im("Stufe am Ende", "0", "keine Zahl von 1 bis 5")},
        {"30 February", MitFeld(0, "2026-02-30T13:00:00+01:00"),
         im("Beginn", "2026-02-30T13:00:00+01:00", "kein Zeitpunkt wie 2026-03-02T08:15:00+01:00")},
        {"a time without offset", MitFeld(1, "2026-01-15T12:12:34"),
         im("Ende", "2026-01-15T12:12:34", "kein Zeitpunkt wie 2026-03-02T08:15:00+01:00")},
        {"won in other words", MitFeld(15, "vielleicht"),
         im("Gewonnen", "vielleicht", "weder \u201eja\u201c noch \u201enein\u201c")},
        {"secure as a hyphen", MitFeld(26, "-"),
         im("Vorzeichenregel sicher", "-", "weder \u201eja\u201c noch \u201enein\u201c")},
        {"an unknown kind in the focus", MitFeld(41, "plus-negativ,bruchrechnen"),
         im("Schwerpunkt", "plus-negativ,bruchrechnen", "keine Liste der Arten der \u00dcbung")},
        {"a focus ending in a comma", MitFeld(41, "plus-negativ,"),
         im("Schwerpunkt", "plus-negativ,", "keine Liste der Arten der \u00dcbung")},
        {"no login name", MitFeld(3, ""), "Das Feld \u201eAnmeldename\u201c ist leer."},
        {"a duration that is not end minus start", MitFeld(2, "753"),
         "\u201eDauer (s)\u201c ist nicht die Zeit von \u201eBeginn\u201c bis \u201eEnde\u201c."},
        {"exercises that do not add up", MitFeld(6, "8"),
         "\u201eAufgaben\u201c sind nicht die gel\u00f6sten, die verlorenen und die offenen "
         "zusammen."},
        {"the highest level below the end's", MitFeld(14, "2"),
         "\u201eH\u00f6chste Stufe\u201c liegt unter \u201eStartstufe\u201c oder \u201eStufe am "
         "Ende\u201c."},
        {"more right at the first attempt than posed", MitFeld(25, "3"),
         "\u201e\u00dcbungen Vorzeichenregel im 1. Versuch richtig\u201c ist mehr als "
         "\u201e\u00dcbungen Vorzeichenregel\u201c."},
        {"more repeats solved than posed", MitFeld(40, "3"),
         "\u201eWiederholte Aufgaben gel\u00f6st\u201c ist mehr als \u201eWiederholte "
         "Aufgaben\u201c."},
        {"a quote inside a field", MitFeld(3, "em\"il"),
         "Die Zeile ist kein Datensatz: ein Feld steht falsch in Anf\u00fchrungszeichen."},
        {"text after a closing quote", MitFeld(3, "\"emil\"x"),
         "Die Zeile ist kein Datensatz: ein Feld steht falsch in Anf\u00fchrungszeichen."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The login of the line before spans two lines, so the broken one is the file's 4th.
        const std::string text = Dateianfang() + MitFeld(3, "\"zwei\r\nZeilen\"") + "\r\n" +
                                 fall.zeile + "\r\n" + gut + "\r\n";
        const Ergebnisdatei datei = LiesErgebnisdatei(text);
        EXPECT_FALSE(datei.keineErgebnisdatei);
        ASSERT_EQ(datei.fehler.size(), 1U);
        EXPECT_EQ(datei.fehler.front().zeile, 4U);
        EXPECT_EQ(datei.fehler.front().grund, fall.grund);
        ASSERT_EQ(datei.spiele.size(), 2U);
        EXPECT_EQ(datei.spiele.at(0).umstaende.anmeldename, "zwei\r\nZeilen");
        EXPECT_EQ(datei.spiele.at(1).umstaende.anmeldename, "emil");
    }
}

// A line cut off at the end of the file, as a full disk leaves it, also inside a quote.
TEST(LiesErgebnisdatei, TellsALineCutOffAtTheEnd) {
    const std::string gut = Verbunden(GuteFelder()) + "\r\n";
    for (const std::string& rest :
         {gut.substr(0, gut.size() - 2), gut.substr(0, 30), MitFeld(3, "\"em")}) {
        SCOPED_TRACE(rest);
        const Ergebnisdatei datei = LiesErgebnisdatei(Dateianfang() + gut + gut + rest);
        ASSERT_EQ(datei.fehler.size(), 1U);
        EXPECT_EQ(datei.fehler.front().zeile, 4U);
        EXPECT_EQ(datei.fehler.front().grund,
                  "Die Zeile ist abgeschnitten: ihr fehlt das Zeilenende.");
        EXPECT_EQ(datei.spiele.size(), 2U);
    }
}

} // namespace
} // namespace minurix

namespace minurix {
namespace {

// A pupil's file of a header and 130,000 lines of nonsense keeps the first 20 lines with their
// reason and counts the rest; a field of megabytes stands shortened in its reason.
TEST(LiesErgebnisdatei, KeepsTheFirstLinesThatAreNoRecordAndCountsTheRest) {
    std::string text = Dateianfang();
    for (int i = 0; i < 130000; ++i) {
        text += "x\r\n";
    }
    const Ergebnisdatei datei = LiesErgebnisdatei(text);
    ASSERT_EQ(datei.fehler.size(), behalteneZeilenfehler);
    EXPECT_EQ(datei.fehler.front().zeile, 2U);
    EXPECT_EQ(datei.fehler.back().zeile, 21U);
    EXPECT_EQ(datei.weitereFehler, 130000 - behalteneZeilenfehler);

    std::string zeile = Datensatz(JedeSpalteAnders().bilanz, JedeSpalteAnders().umstaende);
    zeile.replace(0, zeile.find(';'), std::string(5 << 20, '9'));
    const Ergebnisdatei lang = LiesErgebnisdatei(Dateianfang() + zeile);
    ASSERT_EQ(lang.fehler.size(), 1U);
    EXPECT_EQ(lang.fehler.front().grund, "Im Feld \u201eBeginn\u201c steht \u201e" +
                                             std::string(64, '9') +
                                             "\u2026\u201c, kein Zeitpunkt wie "
                                             "2026-03-02T08:15:00+01:00.");
}

} // namespace
} // namespace minurix

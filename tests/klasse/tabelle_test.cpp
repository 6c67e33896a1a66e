// SPDX-License-Identifier: GPL-3.0-or-later
#include "klasse/tabelle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace minurix {
namespace {

// Fills a row from its arguments in their order. A missing last game leaves letztesSpiel empty; a
// given one gets the same offset 60 as every time in these tests, so only the seconds decide its
// place.
Schuelerzeile Zeile(const char* name, std::int32_t spiele, std::int64_t spielzeit,
                    std::optional<std::int64_t> letztes, std::optional<std::int32_t> stufe,
                    Anteil erster, std::int32_t verloren,
                    std::array<Artzeile, anzahlUebungsarten> arten) {
    Schuelerzeile zeile;
    zeile.name = name;
    zeile.spiele = spiele;
    zeile.spielzeit = spielzeit;
    if (letztes) {
        zeile.letztesSpiel = Zeitpunkt{*letztes, 60};
    }
    zeile.hoechsteStufe = stufe;
    zeile.ersterVersuch = erster;
    zeile.verloren = verloren;
    zeile.arten = arten;
    return zeile;
}

// The states without a count of mistakes carry 0, while Sicher and Faellig take the count that the
// kind columns sort by within a state.
constexpr Artzeile unbekannt{Artstand::Unbekannt, 0};
constexpr Artzeile nie{Artstand::NieFaellig, 0};
Artzeile Sicher(std::int32_t fehler) {
    return {Artstand::Sicher, fehler};
}
Artzeile Faellig(std::int32_t fehler) {
    return {Artstand::Faellig, fehler};
}

// Five pupils; their names sort otherwise by bytes than in a dictionary.
std::vector<Schuelerzeile> Klasse() {
    // In byte order "Ben" and "Paul" would come before the lower-case names and the name with the
    // umlaut after all of them; the Name case expects anna, Ben, carla, that name, then Paul.
    return {
        Zeile("Paul", 1, 60, 50, 1, {1, 2}, 1, {nie, nie, nie, Sicher(0)}),
        Zeile("\u00d6zlem", 1, 900, 100, 3, {3, 4}, 1, {Faellig(4), Sicher(0), nie, Faellig(2)}),
        Zeile("carla", 0, 0, std::nullopt, std::nullopt, {0, 0}, 0,
              {unbekannt, unbekannt, unbekannt, unbekannt}),
        Zeile("Ben", 2, 500, 300, 2, {6, 8}, 0, {unbekannt, Faellig(5), nie, Faellig(1)}),
        Zeile("anna", 2, 1500, 200, 3, {10, 17}, 3, {Sicher(3), Faellig(2), nie, Faellig(1)}),
    };
}

// Descending is not simply ascending reversed. For Spiele the two pupils with one game keep name
// order both ways, while carla, with 0 games, is first ascending and last descending. For Verloren
// her 0 is a value like Ben's, so she sorts among the zeros.
TEST(SortiereUebersicht, SortsByEveryColumnBothWays) {
    using S = Uebersichtsspalte;
    const std::string oe = "\u00d6zlem";
    struct Fall {
        S spalte;
        std::vector<std::string> aufsteigend;
        std::vector<std::string> absteigend;
    };
    // Within a kind column a Faellig with fewer mistakes comes first ascending: for
    // MinusNegativeZahl anna's 2 precede Ben's 5. For PlusNegativeZahl the four others are all
    // never due, so both directions give the names, then carla.
    const Fall faelle[] = {
        {S::Name, {"anna", "Ben", "carla", oe, "Paul"}, {"Paul", oe, "carla", "Ben", "anna"}},
        // Equal values follow the names, in both directions.
        {S::Spiele, {"carla", oe, "Paul", "anna", "Ben"}, {"anna", "Ben", oe, "Paul", "carla"}},
        {S::Spielzeit, {"carla", "Paul", "Ben", oe, "anna"}, {"anna", oe, "Ben", "Paul", "carla"}},
        // A pupil without a game has no last game and no level: last in both directions.
        {S::LetztesSpiel,
         {"Paul", oe, "anna", "Ben", "carla"},
         {"Ben", "anna", oe, "Paul", "carla"}},
        {S::HoechsteStufe,
         {"Paul", "Ben", "anna", oe, "carla"},
         {"anna", oe, "Ben", "Paul", "carla"}},
        // 1/2 < 10/17 < 6/8 = 3/4.
        {S::ErsterVersuch,
         {"Paul", "anna", "Ben", oe, "carla"},
         {"Ben", oe, "anna", "Paul", "carla"}},
        {S::Verloren, {"Ben", "carla", oe, "Paul", "anna"}, {"anna", oe, "Paul", "Ben", "carla"}},
        // Never due, secure, due, and by the mistakes within; nothing known comes last.
        {S::Vorzeichenregel,
         {"Paul", "anna", oe, "Ben", "carla"},
         {oe, "anna", "Paul", "Ben", "carla"}},
        {S::MinusNegativeZahl,
         {"Paul", oe, "anna", "Ben", "carla"},
         {"Ben", "anna", oe, "Paul", "carla"}},
        {S::PlusNegativeZahl,
         {"anna", "Ben", oe, "Paul", "carla"},
         {"anna", "Ben", oe, "Paul", "carla"}},
        {S::Rechenreihenfolge,
         {"Paul", "anna", "Ben", oe, "carla"},
         {oe, "anna", "Ben", "Paul", "carla"}},
    };
    // Each direction sorts a fresh copy of the class, so every expected order starts from the same
    // unsorted rows and not from the previous sort.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(static_cast<int>(fall.spalte));
        for (const bool absteigend : {false, true}) {
            SCOPED_TRACE(absteigend ? "descending" : "ascending");
            std::vector<Schuelerzeile> zeilen = Klasse();
            SortiereUebersicht(zeilen, fall.spalte, absteigend);
            std::vector<std::string> namen;
            for (const Schuelerzeile& zeile : zeilen) {
                namen.push_back(zeile.name);
            }
            EXPECT_EQ(namen, absteigend ? fall.absteigend : fall.aufsteigend);
        }
    }
}

// The cases test rounding at the half: 1/8 is 12.5 and gives 13, 1/200 is 0.5 and gives 1, 1/201
// stays 0. With 2,000,000,000 of 2,000,000,000, a hundred times the count is beyond the 32-bit
// range, yet the result must be 100.
TEST(Prozent, RoundsHalfUpAndHasNoneWithoutAnExercise) {
    struct Fall {
        Anteil anteil;
        std::optional<std::int32_t> prozent;
    };
    const Fall faelle[] = {
        {{0, 0}, std::nullopt}, {{0, 3}, 0},
        {{1, 2}, 50},           {{1, 3}, 33},
        {{2, 3}, 67},           {{1, 8}, 13},
        {{5, 5}, 100},          {{1, 200}, 1},
        {{1, 201}, 0},          {{2000000000, 2000000000}, 100},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.anteil.richtig) + "/" + std::to_string(fall.anteil.von));
        EXPECT_EQ(Prozent(fall.anteil), fall.prozent);
    }
}

// The table as a German spreadsheet opens it, a name with ";" quoted as in the results file; a
// pupil without a game has no state of a kind, one whose game tells nothing of it "keine Angabe".
TEST(UebersichtAlsCsv, WritesTheTableForASpreadsheet) {
    std::vector<Schuelerzeile> zeilen = Klasse();
    zeilen.at(3).name = "Ben; B.";
    zeilen.at(2).name = "=carla";
    // Ben's last game at 300 s is 00:05 UTC, so 01:05 at offset 60, and 6/8 is written 75. carla's
    // row leaves date, level, share and states empty but still writes 0 for games, time, losses
    // and each kind's mistakes.
    EXPECT_EQ(UebersichtAlsCsv({zeilen.at(3), zeilen.at(2)}),
              "\xEF\xBB\xBF"
              "Anmeldename;Spiele;Spielzeit (s);Letztes Spiel;H\u00f6chste Stufe;"
              "Richtig im 1. Versuch (%);Verloren;Vorzeichenregel;Fehler Vorzeichenregel;"
              "Minus negative Zahl;Fehler Minus negative Zahl;Plus negative Zahl;"
              "Fehler Plus negative Zahl;Rechenreihenfolge;Fehler Rechenreihenfolge\r\n"
              "\"Ben; B.\";2;500;1970-01-01T01:05:00+01:00;2;75;0;keine Angabe;0;f\u00e4llig;5;"
              "nie f\u00e4llig;0;f\u00e4llig;1\r\n"
              "'=carla;0;0;;;;0;;0;;0;;0;;0\r\n");
}

// The table's names are kept from being formulas by the results file's rule, white space and
// full-width signs and all.
TEST(UebersichtAlsCsv, KeepsANameFromBeingAFormulaAsTheResultsFileDoes) {
    struct Fall {
        const char* name;
        const char* feld;
    };
    const Fall faelle[] = {
        {" =carla", "' =carla"},
        {"\u00a0\uff0bcarla", "'\u00a0\uff0bcarla"},
        {" carla", " carla"},
    };
    // Only what follows the header row is compared. A space or no-break space before the sign
    // still earns the apostrophe, and the full-width plus counts as a formula sign; a name that
    // merely begins with a space is left as it is.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Schuelerzeile zeile = Klasse().at(2);
        zeile.name = fall.name;
        const std::string csv = UebersichtAlsCsv({zeile});
        EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
                  std::string(fall.feld) + ";0;0;;;;0;;0;;0;;0;;0\r\n");
    }
}

} // namespace
} // namespace minurix

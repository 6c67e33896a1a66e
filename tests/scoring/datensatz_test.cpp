// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring/datensatz.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace minurix {
namespace {

// 2026-01-15T12:00:00Z and 2026-07-15T12:00:00Z.
constexpr std::int64_t winter = 1768478400;
constexpr std::int64_t sommer = 1784116800;

TEST(IsoZeit, GivesTheWallClockWithItsOffset) {
    struct Fall {
        Zeitpunkt zeit;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {{winter, 0}, "2026-01-15T12:00:00+00:00"},
        {{winter, 60}, "2026-01-15T13:00:00+01:00"},
        {{sommer, 120}, "2026-07-15T14:00:00+02:00"},
        // West of UTC, and an offset that is not whole hours.
        {{winter, -210}, "2026-01-15T08:30:00-03:30"},
        // The offset carries the wall clock over midnight, a month's and a year's end.
        {{1767225599, 60}, "2026-01-01T00:59:59+01:00"},
        {{1767225600, -1}, "2025-12-31T23:59:00-00:01"},
        // Leap days, of a year divisible by 4 and of one divisible by 400, and none in 2100.
        {{1709164800, 0}, "2024-02-29T00:00:00+00:00"},
        {{951782400, 0}, "2000-02-29T00:00:00+00:00"},
        {{4107542400, 0}, "2100-03-01T00:00:00+00:00"},
        // Before 1970.
        {{-1, 0}, "1969-12-31T23:59:59+00:00"},
        {{0, -1439}, "1969-12-31T00:01:00-23:59"},
        // The last second of the four-digit years, and the first of the five-digit ones.
        {{253402300799, 0}, "9999-12-31T23:59:59+00:00"},
        {{253402300800, 0}, "10000-01-01T00:00:00+00:00"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.erwartet);
        EXPECT_EQ(IsoZeit(fall.zeit), fall.erwartet);
    }
}

// The names that a spreadsheet shows as the columns, in the order of the values.
TEST(Datensatz, FollowsTheHeaderColumnByColumn) {
    Spielbilanz bilanz;
    bilanz.startStufe = 2;
    bilanz.gestellt = 7;
    bilanz.richtigImVersuch = {3, 2, 1};
    bilanz.verloren = 0;
    bilanz.punkte = 31;
    bilanz.stufe = 3;
    bilanz.hoechsteStufe = 4;
    bilanz.mitTipp = {5, 6, 8, 9, 10};
    bilanz.ohneTipp = 11;
    bilanz.uebung = {
        {{12, 2, 1, true}, {13, 3, 2, false}, {0, 0, 0, std::nullopt}, {1, 0, 0, false}}};
    bilanz.wiederholt = 2;
    bilanz.wiederholtGeloest = 1;
    bilanz.schwerpunkt = {Uebungsart::PlusNegativeZahl, Uebungsart::Vorzeichenregel};
    const Umstaende umstaende{{winter, 0}, {winter + 754, 0}, "anna", "raum-12", "1.4"};
    EXPECT_EQ(Dateianfang(),
              "\xEF\xBB\xBF"
              "Beginn;Ende;Dauer (s);Anmeldename;Rechner;Startstufe;Aufgaben;"
              "Richtig im 1. Versuch;Richtig im 2. Versuch;Richtig im 3. Versuch;Verloren;"
              "Offen am Ende;Punkte am Ende;Stufe am Ende;H\u00f6chste Stufe;Gewonnen;"
              "Tipp Vorzeichenregel;Tipp Minus negative Zahl;Tipp Plus negative Zahl;"
              "Tipp Rechenreihenfolge;Tipp Vorzeichen;Falsch ohne Tipp;Version;"
              // The practice, after what an earlier version wrote.
              "Fehler Vorzeichenregel;\u00dcbungen Vorzeichenregel;"
              "\u00dcbungen Vorzeichenregel im 1. Versuch richtig;Vorzeichenregel sicher;"
              "Fehler Minus negative Zahl;\u00dcbungen Minus negative Zahl;"
              "\u00dcbungen Minus negative Zahl im 1. Versuch richtig;Minus negative Zahl sicher;"
              "Fehler Plus negative Zahl;\u00dcbungen Plus negative Zahl;"
              "\u00dcbungen Plus negative Zahl im 1. Versuch richtig;Plus negative Zahl sicher;"
              "Fehler Rechenreihenfolge;\u00dcbungen Rechenreihenfolge;"
              "\u00dcbungen Rechenreihenfolge im 1. Versuch richtig;Rechenreihenfolge sicher;"
              "Wiederholte Aufgaben;Wiederholte Aufgaben gel\u00f6st;Schwerpunkt\r\n");
    EXPECT_EQ(Datensatz(bilanz, umstaende),
              "2026-01-15T12:00:00+00:00;2026-01-15T12:12:34+00:00;754;anna;raum-12;2;7;3;2;1;0;"
              "1;31;3;4;nein;5;6;8;9;10;11;1.4;"
              "12;2;1;ja;13;3;2;nein;0;0;0;\u2013;1;0;0;nein;2;1;"
              "\"plus-negativ,vorzeichenregel\"\r\n");
}

// RFC 4180: a field with the separator, a quote or a line end is quoted, its quotes doubled; and
// one with a comma or a tab, at which a spreadsheet's import splits as well by default.
TEST(Datensatz, QuotesWhatWouldSplitAField) {
    struct Fall {
        const char* name;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"plain", "plain"},
        {"a;b", "\"a;b\""},
        {"Gro\u00df \"B\"", "\"Gro\u00df \"\"B\"\"\""},
        {"zwei\r\nZeilen", "\"zwei\r\nZeilen\""},
        {"M\u00fcller, Anna", "\"M\u00fcller, Anna\""},
        {"Anna\tB.", "\"Anna\tB.\""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Umstaende umstaende{{}, {}, fall.name, "r", "v"};
        const std::string zeile = Datensatz(Spielbilanz{}, umstaende);
        EXPECT_NE(zeile.find(std::string(";") + fall.erwartet + ";r;"), std::string::npos) << zeile;
    }
}

// A name that a pupil typed is never run as a formula by the spreadsheet that opens the file.
TEST(AlsText, KeepsATypedNameFromBeingAFormula) {
    struct Fall {
        const char* name;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"", ""},
        {"Anna", "Anna"},
        {"=HYPERLINK(\"http://example.org\";\"Anna\")",
         "'=HYPERLINK(\"http://example.org\";\"Anna\")"},
        {"+49 Max", "'+49 Max"},
        {"-8+1", "'-8+1"},
        {"@SUMME(1)", "'@SUMME(1)"},
        {"\tAnna", "'\tAnna"},
        {"\rAnna", "'\rAnna"},
        {"Anna-Lena", "Anna-Lena"},
        {"'=1+1", "'=1+1"},
        // A spreadsheet that trims the spaces first still finds the sign; so the white space
        // before it is looked past, and the name stays as typed after the apostrophe.
        {" =1+1", "' =1+1"},
        {"   +49", "'   +49"},
        {" \t -1", "' \t -1"},
        {"\n@A1", "'\n@A1"},
        {"\u00a0=1+1", "'\u00a0=1+1"},
        {"\u3000\u2003\u202f=1", "'\u3000\u2003\u202f=1"},
        {"\u2028\u0085-1", "'\u2028\u0085-1"},
        {"\ufeff=1", "'\ufeff=1"},
        // The full-width and small forms and the minus sign, which an input method may make
        // into the plain signs.
        {"\uff1d1+1", "'\uff1d1+1"},
        {"\uff0b49", "'\uff0b49"},
        {"\uff0d1", "'\uff0d1"},
        {"\uff20A1", "'\uff20A1"},
        {"\ufe661", "'\ufe661"},
        {"\ufe621", "'\ufe621"},
        {"\ufe631", "'\ufe631"},
        {"\ufe6bA1", "'\ufe6bA1"},
        {"\u22121", "'\u22121"},
        {" \uff1d1", "' \uff1d1"},
        // A byte that is no UTF-8 may be dropped by a reader: the sign after it still counts.
        {"\xff=1", "'\xff=1"},
        {" \xe3\x80=1", "' \xe3\x80=1"},
        // White space alone, or before anything but a sign, and a sign later in the name or
        // after another character mark nothing.
        {"   ", "   "},
        {" Anna", " Anna"},
        {"\u00a0Anna =1", "\u00a0Anna =1"},
        {"Anna \uff1d", "Anna \uff1d"},
        {"\u20131", "\u20131"},
        {"\xe2\x88", "\xe2\x88"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(AlsText(fall.name), fall.erwartet);
    }
}

} // namespace
} // namespace minurix

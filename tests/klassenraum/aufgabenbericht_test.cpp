// SPDX-License-Identifier: GPL-3.0-or-later
#include "klassenraum/aufgabenbericht.h"
#include "klassenraum/berichtleser.h"

#include "tests/support/skript_zufall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace minurix::klassenraum {
namespace {

using testhilfe::MacheAufgabe;

// Compares field by field, including each attempt's text and time. The written JSON carries only
// numbers, operators and shape, so rz1 to rz3 are checked against ZeichenVon of the operators. The
// reader must therefore derive them rather than read them.
void ErwarteGleich(const Aufgabenbericht& gelesen, const Aufgabenbericht& bericht) {
    EXPECT_EQ(gelesen.id, bericht.id);
    const Aufgabe& a = gelesen.aufgabe;
    const Aufgabe& b = bericht.aufgabe;
    // Each group is packed into a vector, so a mismatch is printed as one list.
    EXPECT_EQ((std::vector{a.a, a.b, a.c, a.d}), (std::vector{b.a, b.b, b.c, b.d}));
    EXPECT_EQ((std::vector{a.op1, a.op2, a.op3, a.baumTyp}),
              (std::vector{b.op1, b.op2, b.op3, b.baumTyp}));
    EXPECT_EQ((std::vector{a.rz1, a.rz2, a.rz3}),
              (std::vector{ZeichenVon(b.op1), ZeichenVon(b.op2), ZeichenVon(b.op3)}));
    EXPECT_EQ(gelesen.stufe, bericht.stufe);
    EXPECT_EQ(gelesen.punkte, bericht.punkte);
    EXPECT_EQ(gelesen.anlass, bericht.anlass);
    EXPECT_EQ(gelesen.art, bericht.art);
    // ASSERT rather than EXPECT, because the loop below indexes both attempt lists by the written
    // report's size.
    ASSERT_EQ(gelesen.versuche.size(), bericht.versuche.size());
    for (std::size_t i = 0; i < bericht.versuche.size(); ++i) {
        EXPECT_EQ(gelesen.versuche[i].getippt, bericht.versuche[i].getippt);
        EXPECT_EQ(gelesen.versuche[i].ms, bericht.versuche[i].ms);
    }
    EXPECT_EQ(gelesen.plan, bericht.plan);
    EXPECT_EQ(gelesen.beginn, bericht.beginn);
}

// A practice report whose every value appears verbatim in the expected JSON of the first test.
// Several tests change a copy of it, one field at a time.
Aufgabenbericht Beispiel() {
    Aufgabenbericht bericht;
    bericht.id = "0123456789abcdef0123456789abcdef";
    // Four numbers, three operator codes and the shape, as they come out in "zahlen", "operatoren"
    // and "baum".
    bericht.aufgabe = MacheAufgabe(-3, 7, 2, -5, 1, 2, 0, 3);
    bericht.stufe = 2;
    bericht.punkte = 14;
    bericht.anlass = Anlass::Uebung;
    bericht.art = Uebungsart::Vorzeichenregel;
    bericht.versuche = {{"-12", 5400}, {"12", 9100}};
    bericht.plan = "MX1 1 2 0";
    bericht.beginn = "2026-12-17T09:41:07+01:00";
    return bericht;
}

// Joins report texts that are already written into the request body, separated by commas. For
// example, {"A","B"} gives {"berichte":[A,B]}, and an empty list gives {"berichte":[]}.
std::string Anfrage(const std::vector<std::string>& berichte) {
    std::string text = "{\"berichte\":[";
    for (std::size_t i = 0; i < berichte.size(); ++i) {
        text += (i == 0 ? "" : ",") + berichte[i];
    }
    return text + "]}";
}

TEST(BerichtAlsJson, WritesTheReportAsThePageSendsIt) {
    // Fields come out in a fixed order with no spaces. anlass and art are written as lower-case
    // names rather than numbers.
    EXPECT_EQ(BerichtAlsJson(Beispiel()),
              R"({"id":"0123456789abcdef0123456789abcdef",)"
              R"("aufgabe":{"zahlen":[-3,7,2,-5],"operatoren":[1,2,0],"baum":3},)"
              R"("stufe":2,"punkte":14,"anlass":"uebung","art":"vorzeichenregel",)"
              R"("versuche":[{"getippt":"-12","ms":5400},{"getippt":"12","ms":9100}],)"
              R"("plan":"MX1 1 2 0","beginn":"2026-12-17T09:41:07+01:00"})");
}

// The page's WebAssembly writes ASCII only, whatever a pupil types.
TEST(BerichtAlsJson, EscapesEverythingBeyondPrintableAscii) {
    struct Fall {
        std::string getippt;
        std::string json;
    };
    const Fall faelle[] = {
        {"\"\\", R"("\"\\")"},
        {"\n\t\x01\x7f", R"("\u000a\u0009\u0001\u007f")"},
        {"\u2212"
         "5",
         R"("\u22125")"},
        {"\u00e4\u00df", R"("\u00e4\u00df")"},
        {"\U0001F600", R"("\ud83d\ude00")"},
        {"a\xff"
         "b\xc3",
         R"("a\ufffdb\ufffd")"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.json);
        Aufgabenbericht bericht = Beispiel();
        // Only the typed text varies, so every other field stays as in Beispiel.
        bericht.versuche = {{fall.getippt, 0}};
        const std::string json = BerichtAlsJson(bericht);
        // The search includes the key and the following comma, so the escaped value must stand
        // exactly in the "getippt" field.
        EXPECT_NE(json.find("\"getippt\":" + fall.json + ","), std::string::npos) << json;
        // Where char is signed, bytes from 0x80 are negative and fail the first comparison. The
        // check therefore also catches raw UTF-8 in the output.
        for (const char zeichen : json) {
            ASSERT_TRUE(zeichen >= 0x20 && zeichen < 0x7f) << json;
        }
    }
}

// What the page writes, the server reads back as it was, for every field's extremes.
TEST(LiesBerichte, ReadsBackWhatTheWriterWrites) {
    std::vector<Aufgabenbericht> berichte;
    berichte.push_back(Beispiel());
    Aufgabenbericht gewoehnlich = Beispiel();
    gewoehnlich.anlass = Anlass::Gewoehnlich;
    gewoehnlich.art.reset();
    // The smallest and largest 32-bit numbers. -2147483647 - 1 is written this way because
    // 2147483648 alone does not fit in an int.
    gewoehnlich.aufgabe = MacheAufgabe(-2147483647 - 1, 2147483647, 0, -22, 0, 0, 0, 0);
    // An empty text, the longest allowed input paired with the longest allowed time, and a text
    // mixing non-ASCII, a quote, a backslash and a newline. Each must survive escaping and
    // unescaping.
    gewoehnlich.versuche = {{"", 0},
                            {std::string(laengsteEingabe, '9'), laengsteBedenkzeit},
                            {"\u00e4\U0001F600\"\\\n -3", 17}};
    gewoehnlich.plan.clear();
    // The longest "beginn" the reader accepts; one byte more is refused below.
    gewoehnlich.beginn = std::string(laengsterBeginn, '1');
    berichte.push_back(gewoehnlich);
    // One practice report per further kind, so every kind's name is read back.
    for (const Uebungsart art : {Uebungsart::MinusNegativeZahl, Uebungsart::PlusNegativeZahl,
                                 Uebungsart::Rechenreihenfolge}) {
        Aufgabenbericht uebung = Beispiel();
        uebung.art = art;
        berichte.push_back(uebung);
    }
    Aufgabenbericht wiederholung = Beispiel();
    wiederholung.anlass = Anlass::Wiederholung;
    wiederholung.art.reset();
    // 4096 bytes is the largest plan accepted; 4097 is refused below.
    wiederholung.plan = std::string(4096, 'x');
    berichte.push_back(wiederholung);

    std::vector<std::string> texte;
    for (const Aufgabenbericht& bericht : berichte) {
        texte.push_back(BerichtAlsJson(bericht));
    }
    // The whole batch is read at once, so reports keep their order in the result.
    const auto gelesen = LiesBerichte(Anfrage(texte));
    ASSERT_TRUE(std::holds_alternative<std::vector<Aufgabenbericht>>(gelesen))
        << std::get<std::string>(gelesen);
    const auto& zurueck = std::get<std::vector<Aufgabenbericht>>(gelesen);
    ASSERT_EQ(zurueck.size(), berichte.size());
    for (std::size_t i = 0; i < berichte.size(); ++i) {
        SCOPED_TRACE(texte[i]);
        ErwarteGleich(zurueck[i], berichte[i]);
        // Writing what was read gives the original text byte for byte, so the reader keeps
        // everything the writer puts out.
        EXPECT_EQ(BerichtAlsJson(zurueck[i]), texte[i]);
        // LiesBericht reads one report object alone and must agree with the batch reader.
        const auto einer = LiesBericht(texte[i]);
        ASSERT_TRUE(std::holds_alternative<Aufgabenbericht>(einer));
        ErwarteGleich(std::get<Aufgabenbericht>(einer), berichte[i]);
    }
}

TEST(LiesBerichte, PassesOverFieldsItDoesNotKnowAndTakesFiftyReports) {
    std::string mitMehr = BerichtAlsJson(Beispiel());
    // Deeply nested, too: the reader keeps to its own stack whatever it passes over.
    mitMehr.insert(1, R"("neu":{"x":[1,2]},"tief":)" + std::string(20'000, '[') +
                          std::string(20'000, ']') + ",");
    const auto gelesen =
        LiesBerichte(R"({"version":2,"berichte":[)" + mitMehr + R"(],"mehr":null})");
    ASSERT_TRUE(std::holds_alternative<std::vector<Aufgabenbericht>>(gelesen))
        << std::get<std::string>(gelesen);
    ErwarteGleich(std::get<std::vector<Aufgabenbericht>>(gelesen).at(0), Beispiel());

    const auto fuenfzig =
        LiesBerichte(Anfrage(std::vector(meisteBerichte, BerichtAlsJson(Beispiel()))));
    ASSERT_TRUE(std::holds_alternative<std::vector<Aufgabenbericht>>(fuenfzig));
    EXPECT_EQ(std::get<std::vector<Aufgabenbericht>>(fuenfzig).size(), meisteBerichte);
    // An empty report list is valid.
    EXPECT_TRUE(
        std::holds_alternative<std::vector<Aufgabenbericht>>(LiesBerichte(R"({"berichte":[]})")));
}

// A report is taken whole or the request is refused, with the field that is wrong named.
TEST(LiesBerichte, RefusesAMalformedBodyNamingTheField) {
    const std::string gut = BerichtAlsJson(Beispiel());
    // The request with the one report, a piece of its text replaced.
    const auto ersetzt = [&](const std::string& alt, const std::string& neu) {
        std::string text = gut;
        const std::size_t stelle = text.find(alt);
        EXPECT_NE(stelle, std::string::npos) << alt;
        return Anfrage({text.replace(stelle, alt.size(), neu)});
    };
    struct Fall {
        const char* was;
        std::string body;
        std::string grund;
    };
    // Each reason names the path to the field, such as berichte[0].aufgabe.zahlen[2]. "An id too
    // long" gets the length reason, while "too short" gets the hex reason, so length is checked
    // first. "14.0" is refused although its value is whole. A 64 KiB + 1 body of spaces gets the
    // size reason, not the JSON one. "art":null is refused, so a report without a kind can only
    // round-trip if the writer leaves null out.
    const Fall faelle[] = {
        {"no JSON", "{\"berichte\":[", "Die Anfrage ist kein g\u00fcltiges JSON."},
        {"a list for the body", "[]", "Die Anfrage muss ein JSON-Objekt sein."},
        {"no reports", "{}", "Das Feld \u201eberichte\u201c fehlt."},
        {"reports not a list", R"({"berichte":{}})",
         "Das Feld \u201eberichte\u201c muss eine Liste sein."},
        {"51 reports", Anfrage(std::vector(meisteBerichte + 1, gut)),
         "Die Anfrage hat mehr als 50 Berichte."},
        {"a report that is no object", Anfrage({gut, "3"}),
         "Das Feld \u201eberichte[1]\u201c muss ein Objekt sein."},
        {"no id", ersetzt(R"("id":"0123456789abcdef0123456789abcdef",)", ""),
         "Das Feld \u201eberichte[0].id\u201c fehlt."},
        {"an id in capitals",
         ersetzt("0123456789abcdef0123456789abcdef", "0123456789ABCDEF0123456789ABCDEF"),
         "Das Feld \u201eberichte[0].id\u201c muss aus 32 Hexadezimalziffern in Kleinbuchstaben "
         "bestehen."},
        {"an id too short",
         ersetzt("0123456789abcdef0123456789abcdef", "0123456789abcdef0123456789abcde"),
         "Das Feld \u201eberichte[0].id\u201c muss aus 32 Hexadezimalziffern in Kleinbuchstaben "
         "bestehen."},
        {"an id too long",
         ersetzt("0123456789abcdef0123456789abcdef", "0123456789abcdef0123456789abcdef0"),
         "Das Feld \u201eberichte[0].id\u201c ist l\u00e4nger als 32 Bytes."},
        {"an id that is a number", ersetzt(R"("0123456789abcdef0123456789abcdef")", "12"),
         "Das Feld \u201eberichte[0].id\u201c muss ein Text sein."},
        {"three numbers", ersetzt("[-3,7,2,-5]", "[-3,7,2]"),
         "Das Feld \u201eberichte[0].aufgabe.zahlen\u201c muss eine Liste von 4 Zahlen sein."},
        {"a number with a fraction", ersetzt("[-3,7,2,-5]", "[-3,7,2.5,-5]"),
         "Das Feld \u201eberichte[0].aufgabe.zahlen[2]\u201c muss eine ganze Zahl von -2147483648 "
         "bis 2147483647 sein."},
        {"a number beyond 32 bits", ersetzt("[-3,7,2,-5]", "[2147483648,7,2,-5]"),
         "Das Feld \u201eberichte[0].aufgabe.zahlen[0]\u201c muss eine ganze Zahl von -2147483648 "
         "bis 2147483647 sein."},
        {"a number as a text", ersetzt("[-3,7,2,-5]", R"([-3,"7",2,-5])"),
         "Das Feld \u201eberichte[0].aufgabe.zahlen[1]\u201c muss eine ganze Zahl von -2147483648 "
         "bis 2147483647 sein."},
        {"a negative operator", ersetzt("[1,2,0]", "[1,-1,0]"),
         "Das Feld \u201eberichte[0].aufgabe.operatoren[1]\u201c muss eine ganze Zahl von 0 bis "
         "255 "
         "sein."},
        {"no shape", ersetzt(R"(,"baum":3)", ""),
         "Das Feld \u201eberichte[0].aufgabe.baum\u201c fehlt."},
        {"the level as a text", ersetzt(R"("stufe":2)", R"("stufe":"2")"),
         "Das Feld \u201eberichte[0].stufe\u201c muss eine ganze Zahl von -2147483648 bis "
         "2147483647 "
         "sein."},
        {"points with a fraction", ersetzt(R"("punkte":14)", R"("punkte":14.0)"),
         "Das Feld \u201eberichte[0].punkte\u201c muss eine ganze Zahl von -2147483648 bis "
         "2147483647 sein."},
        {"an unknown reason", ersetzt(R"("uebung")", R"("pause")"),
         "Das Feld \u201eberichte[0].anlass\u201c nennt keine bekannte Art."},
        {"an unknown kind", ersetzt(R"("vorzeichenregel")", R"("bruchrechnung")"),
         "Das Feld \u201eberichte[0].art\u201c nennt keine bekannte Art."},
        {"a kind as null", ersetzt(R"("vorzeichenregel")", "null"),
         "Das Feld \u201eberichte[0].art\u201c nennt keine bekannte Art."},
        {"attempts not a list",
         ersetzt(R"([{"getippt":"-12","ms":5400},{"getippt":"12","ms":9100}])", R"("zwei")"),
         "Das Feld \u201eberichte[0].versuche\u201c muss eine Liste sein."},
        {"an attempt that is no object", ersetzt(R"({"getippt":"12","ms":9100})", "12"),
         "Das Feld \u201eberichte[0].versuche[1]\u201c muss ein Objekt sein."},
        {"a typed text of 65 bytes", ersetzt(R"("-12")", '"' + std::string(65, '1') + '"'),
         "Das Feld \u201eberichte[0].versuche[0].getippt\u201c ist l\u00e4nger als 64 Bytes."},
        {"a typed text that is no UTF-8", ersetzt(R"("-12")", "\"-1\xff\""),
         "Das Feld \u201eberichte[0].versuche[0].getippt\u201c ist kein g\u00fcltiges UTF-8."},
        {"a typed text cut in a sequence", ersetzt(R"("12")", "\"1\xe2\x88\""),
         "Das Feld \u201eberichte[0].versuche[1].getippt\u201c ist kein g\u00fcltiges UTF-8."},
        {"a negative time", ersetzt("5400", "-1"),
         "Das Feld \u201eberichte[0].versuche[0].ms\u201c muss eine ganze Zahl von 0 bis 86400000 "
         "sein."},
        {"a time beyond a day", ersetzt("9100", "86400001"),
         "Das Feld \u201eberichte[0].versuche[1].ms\u201c muss eine ganze Zahl von 0 bis 86400000 "
         "sein."},
        {"no time", ersetzt(R"(,"ms":9100)", ""),
         "Das Feld \u201eberichte[0].versuche[1].ms\u201c fehlt."},
        {"a plan of 4097 bytes", ersetzt(R"("MX1 1 2 0")", '"' + std::string(4097, 'x') + '"'),
         "Das Feld \u201eberichte[0].plan\u201c ist l\u00e4nger als 4096 Bytes."},
        {"a beginning of 41 bytes",
         ersetzt(R"("2026-12-17T09:41:07+01:00")", '"' + std::string(41, '1') + '"'),
         "Das Feld \u201eberichte[0].beginn\u201c ist l\u00e4nger als 40 Bytes."},
        {"a body beyond 64 KiB", std::string(groessteAnfrage + 1, ' '),
         "Die Anfrage ist gr\u00f6\u00dfer als 64 KiB."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const auto gelesen = LiesBerichte(fall.body);
        // ASSERT first, so std::get below cannot throw on a wrongly accepted body.
        ASSERT_TRUE(std::holds_alternative<std::string>(gelesen));
        EXPECT_EQ(std::get<std::string>(gelesen), fall.grund);
    }
    // One report alone, as the store keeps it, by the same rules.
    EXPECT_EQ(std::get<std::string>(LiesBericht("[]")), "Der Bericht ist kein JSON-Objekt.");
    std::string ohneZeit = gut;
    // 10 is the length of ,"ms":9100, so exactly the second attempt's time is removed.
    ohneZeit.erase(ohneZeit.find(R"(,"ms":9100)"), 10);
    EXPECT_EQ(std::get<std::string>(LiesBericht(ohneZeit)),
              "Das Feld \u201eversuche[1].ms\u201c fehlt.");
}

} // namespace
} // namespace minurix::klassenraum

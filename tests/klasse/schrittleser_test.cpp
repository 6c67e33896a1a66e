// SPDX-License-Identifier: GPL-3.0-or-later
#include "klasse/schrittleser.h"

#include "klasse/csvzeilen.h"
#include "scoring/datensatz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace minurix {
namespace {

std::string Satz(const std::string& name, std::int64_t beginn) {
    Spielbilanz bilanz;
    bilanz.gestellt = 1;
    bilanz.richtigImVersuch = {1, 0, 0};
    return Datensatz(bilanz, {{beginn, 60}, {beginn + 90, 60}, name, "pc07", "1.4"});
}

std::string Viele(const std::string& zeile, int anzahl) {
    std::string text;
    for (int i = 0; i < anzahl; ++i) {
        text += zeile;
    }
    return text;
}

std::size_t Zeilen(const std::string& text) {
    CsvZerleger zerleger(text);
    std::size_t zeilen = 0;
    for (; !zerleger.AmEnde(); ++zeilen) {
        (void)zerleger.Naechste();
    }
    return zeilen;
}

void ErwarteGleich(const Ergebnisdatei& schritte, const Ergebnisdatei& ganz) {
    EXPECT_EQ(schritte.keineErgebnisdatei, ganz.keineErgebnisdatei);
    EXPECT_EQ(schritte.spiele, ganz.spiele);
    ASSERT_EQ(schritte.fehler.size(), ganz.fehler.size());
    for (std::size_t i = 0; i < ganz.fehler.size(); ++i) {
        EXPECT_EQ(schritte.fehler.at(i).zeile, ganz.fehler.at(i).zeile);
        EXPECT_EQ(schritte.fehler.at(i).grund, ganz.fehler.at(i).grund);
    }
    EXPECT_EQ(schritte.weitereFehler, ganz.weitereFehler);
}

// Read a step at a time, a file comes to what it comes to read whole, at any size of step: the
// steps end where the reader of the whole text ends a line, also where a field in quotes holds
// a line end, and the lines keep their numbers in the file.
TEST(Schrittleser, ComesToWhatTheWholeTextComesTo) {
    const std::string anfang = Dateianfang();
    const std::string gut = Satz("anna", 1768478400);
    const std::string zweizeilig = Satz("Gro\u00df;\r\n\"B\"", 1768482000);
    std::string lf = Satz("ben", 1768485600);
    lf.erase(lf.size() - 2, 1);
    const std::string texte[] = {
        "",
        "\xEF\xBB\xBF",
        "Einkauf;Milch\r\n" + gut,
        anfang.substr(0, anfang.size() - 2),
        anfang,
        anfang + gut + zweizeilig + "a;b\r\n" + lf + "\r\n\n" + anfang + gut,
        anfang + zweizeilig + "x;\"y\r\n" + gut + "z;\"w\"q\r\n" + gut + "abgeschnitten;\"",
        anfang + Viele("x\r\n", 30) + zweizeilig + Viele("y\n", 30) + gut,
        anfang + gut + gut.substr(0, 40),
    };
    for (const std::string& text : texte) {
        const Ergebnisdatei ganz = LiesErgebnisdatei(text);
        for (const std::size_t bytes : {std::size_t{1}, std::size_t{100}, std::size_t{1} << 20}) {
            SCOPED_TRACE(text.substr(0, 60) + " in steps of " + std::to_string(bytes));
            Schrittleser leser(text);
            std::size_t schritte = 1;
            while (!leser.Weiter(bytes)) {
                ASSERT_LT(leser.Gelesen(), text.size());
                ++schritte;
            }
            EXPECT_TRUE(leser.Fertig());
            EXPECT_TRUE(leser.Weiter(bytes));
            if (bytes == 1 && !ganz.keineErgebnisdatei) {
                EXPECT_EQ(schritte, Zeilen(text)) << "a line a step";
            }
            ErwarteGleich(std::move(leser).Ergebnis(), ganz);
        }
    }
}

// A step reads as many bytes as asked or a few more, up to the end of a line; a line longer than
// that is a step of its own.
TEST(Schrittleser, StepsAtWholeLines) {
    const std::string gut = Satz("anna", 1768478400);
    const std::string lang = Satz(std::string(1 << 20, 'x'), 1768478400);
    const std::string text = Dateianfang() + Viele(gut, 100) + lang + Viele(gut, 10);
    constexpr std::size_t bytes = 1000;
    Schrittleser leser(text);
    std::vector<std::size_t> schritte;
    bool fertig = false;
    while (!fertig) {
        const std::size_t vorher = leser.Gelesen();
        fertig = leser.Weiter(bytes);
        schritte.push_back(leser.Gelesen() - vorher);
        EXPECT_EQ(text.at(leser.Gelesen() - 1), '\n');
        if (!fertig) {
            EXPECT_GE(schritte.back(), bytes);
        }
    }
    const auto mitLangerZeile = [&](std::size_t schritt) { return schritt >= lang.size(); };
    ASSERT_EQ(std::count_if(schritte.begin(), schritte.end(), mitLangerZeile), 1);
    EXPECT_LT(*std::find_if(schritte.begin(), schritte.end(), mitLangerZeile), lang.size() + bytes);
    EXPECT_GT(schritte.size(), text.size() / (bytes + lang.size()) + 10);
    EXPECT_EQ(std::move(leser).Ergebnis().spiele.size(), 111U);
}

} // namespace
} // namespace minurix

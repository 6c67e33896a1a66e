// SPDX-License-Identifier: GPL-3.0-or-later
#include "klasse/uebersicht.h"

#include "klasse/klasse.h"
#include "scoring/datensatz.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace minurix {

// A row in words, where a test tells what differs.
void PrintTo(const Schuelerzeile& z, std::ostream* aus) {
    *aus << z.name << ": " << z.spiele << " Spiele, " << z.spielzeit << " s, zuletzt "
         << (z.letztesSpiel ? IsoZeit(*z.letztesSpiel) : "nie") << ", Stufe "
         << z.hoechsteStufe.value_or(0) << ", " << z.ersterVersuch.richtig << "/"
         << z.ersterVersuch.von << " im 1. Versuch, " << z.verloren << " verloren;";
    for (const Artzeile& art : z.arten) {
        *aus << ' ' << static_cast<int>(art.stand) << '/' << art.fehler;
    }
    *aus << "; Verlauf";
    for (const Anteil& anteil : z.verlauf) {
        *aus << ' ' << anteil.richtig << '/' << anteil.von;
    }
}

namespace {

constexpr std::int64_t stunde = 3600;
// Wednesday 2026-01-14T10:00:00+01:00.
constexpr std::int64_t mittwoch = 1768381200;
constexpr Zeitpunkt jetzt{mittwoch, 60};

Spiel SpielVon(const char* name, std::int64_t beginn, std::int32_t dauer,
               std::array<std::int32_t, 3> richtig, std::int32_t verloren,
               std::int32_t hoechsteStufe) {
    Spiel spiel;
    Spielbilanz& b = spiel.bilanz;
    b.richtigImVersuch = richtig;
    b.verloren = verloren;
    b.gestellt = richtig[0] + richtig[1] + richtig[2] + verloren;
    b.stufe = hoechsteStufe;
    b.hoechsteStufe = hoechsteStufe;
    spiel.umstaende = {{beginn, 60}, {beginn + dauer, 60}, name, "raum-1", "1.4"};
    return spiel;
}

// A line of the earlier version: the first 23 fields of the game's line.
std::string Frueher(const Spiel& spiel) {
    std::string zeile = Datensatz(spiel.bilanz, spiel.umstaende);
    for (int i = 0; i < 19; ++i) {
        zeile.erase(zeile.rfind(';'), std::string::npos);
    }
    return zeile + "\r\n";
}

std::string Neu(const Spiel& spiel) {
    return Datensatz(spiel.bilanz, spiel.umstaende);
}

// A small class, read from the files the games wrote: anna last week with the earlier version
// and today with this one, ben this Monday and (the earlier version again) on Tuesday with an
// exercise open at the end, carla last week in the browser.
class KleineKlasse : public ::testing::Test {
protected:
    void SetUp() override {
        annaAlt = SpielVon("anna", mittwoch - 9 * 24 * stunde, 600, {6, 2, 1}, 1, 2);
        annaHeute = SpielVon("anna", mittwoch - 2 * stunde, 900, {4, 2, 0}, 2, 3);
        annaHeute.bilanz.uebung = {
            {{3, 2, 2, true}, {2, 1, 0, false}, {0, 0, 0, std::nullopt}, {1, 0, 0, false}}};
        benMontag = SpielVon("ben", mittwoch - 48 * stunde, 300, {5, 0, 0}, 0, 1);
        benDienstag = SpielVon("ben", mittwoch - 24 * stunde, 200, {1, 1, 1}, 0, 2);
        benDienstag.bilanz.gestellt = 4;
        carla = SpielVon("carla", mittwoch - 7 * 24 * stunde, 450, {0, 0, 0}, 3, 1);
        carla.umstaende.rechner = rechnerImBrowser;
        carla.bilanz.uebung.at(0) = {4, 1, 0, false};
        std::string fruehererKopf = Dateianfang();
        for (int i = 0; i < 19; ++i) {
            fruehererKopf.erase(fruehererKopf.rfind(';'), std::string::npos);
        }
        klasse = LiesKlasse({
            {"ergebnisse.csv",
             fruehererKopf + "\r\n" + Frueher(annaAlt) + Frueher(benDienstag) + Neu(annaHeute)},
            {"ben-raum-1.csv", Dateianfang() + Neu(benMontag)},
            {"minurix-carla.csv", Dateianfang() + Neu(carla)},
        });
        ASSERT_EQ(klasse.spiele.size(), 5U);
    }

    Spiel annaAlt, annaHeute, benMontag, benDienstag, carla;
    Klasse klasse;
};

using Arten = std::array<Artzeile, anzahlUebungsarten>;
constexpr Artzeile unbekannt{Artstand::Unbekannt, 0};
constexpr Artzeile nie{Artstand::NieFaellig, 0};

TEST_F(KleineKlasse, GivesEachPupilsFiguresOverAllGames) {
    const std::vector<Schuelerzeile> zeilen = Uebersicht(klasse.spiele, Zeitraum::Alle, jetzt);
    ASSERT_EQ(zeilen.size(), 3U);
    const Schuelerzeile anna{
        "anna",
        2,
        1500,
        annaHeute.umstaende.beginn,
        3,
        {10, 18},
        3,
        Arten{{{Artstand::Sicher, 3}, {Artstand::Faellig, 2}, nie, {Artstand::Faellig, 1}}},
        {{6, 10}, {4, 8}}};
    EXPECT_EQ(zeilen.at(0), anna);
    // Ben's last game, of the earlier version, tells nothing of the practice; the exercise
    // open at its end is not counted in the share.
    const Schuelerzeile ben{"ben",
                            2,
                            500,
                            benDienstag.umstaende.beginn,
                            2,
                            {6, 8},
                            0,
                            Arten{{unbekannt, unbekannt, unbekannt, unbekannt}},
                            {{5, 5}, {1, 3}}};
    EXPECT_EQ(zeilen.at(1), ben);
    const Schuelerzeile carlaZeile{
        "carla", 1,      450, carla.umstaende.beginn,
        1,       {0, 3}, 3,   Arten{{{Artstand::Faellig, 4}, nie, nie, nie}},
        {{0, 3}}};
    EXPECT_EQ(zeilen.at(2), carlaZeile);

    Artdiagramm diagramm{};
    // Sicher, Faellig, NieFaellig, Unbekannt.
    diagramm[0] = {1, 1, 0, 1};
    diagramm[1] = {0, 1, 1, 1};
    diagramm[2] = {0, 0, 2, 1};
    diagramm[3] = {0, 1, 1, 1};
    EXPECT_EQ(DiagrammDerArten(zeilen), diagramm);
}

// Today and this week count their games only; a pupil who has not played keeps a row without
// figures and is left out of the chart.
TEST_F(KleineKlasse, CountsTheGamesOfThePeriod) {
    const std::vector<Schuelerzeile> heute = Uebersicht(klasse.spiele, Zeitraum::Heute, jetzt);
    ASSERT_EQ(heute.size(), 3U);
    EXPECT_EQ(heute.at(0).spiele, 1);
    EXPECT_EQ(heute.at(0).spielzeit, 900);
    EXPECT_EQ(heute.at(0).ersterVersuch, (Anteil{4, 8}));
    EXPECT_EQ(heute.at(0).verloren, 2);
    EXPECT_EQ(heute.at(0).hoechsteStufe, 3);
    Schuelerzeile ohneSpiel;
    ohneSpiel.name = "ben";
    EXPECT_EQ(heute.at(1), ohneSpiel);
    EXPECT_EQ(heute.at(2).name, "carla");
    EXPECT_EQ(heute.at(2).spiele, 0);
    const Artdiagramm diagramm = DiagrammDerArten(heute);
    EXPECT_EQ(diagramm[0], (std::array<std::int32_t, anzahlArtstaende>{1, 0, 0, 0}));
    EXPECT_EQ(diagramm[2], (std::array<std::int32_t, anzahlArtstaende>{0, 0, 1, 0}));

    const std::vector<Schuelerzeile> woche = Uebersicht(klasse.spiele, Zeitraum::DieseWoche, jetzt);
    ASSERT_EQ(woche.size(), 3U);
    EXPECT_EQ(woche.at(0).spiele, 1);
    EXPECT_EQ(woche.at(1).spiele, 2);
    EXPECT_EQ(woche.at(1).verlauf, (std::vector<Anteil>{{5, 5}, {1, 3}}));
    EXPECT_EQ(woche.at(2).spiele, 0);
}

// The games of a pupil follow their start, whatever the order of the files and lines.
TEST_F(KleineKlasse, TakesThePupilsGamesInTheOrderOfTheirStart) {
    std::vector<Spiel> rueckwaerts(klasse.spiele.rbegin(), klasse.spiele.rend());
    const std::vector<Schuelerzeile> zeilen = Uebersicht(rueckwaerts, Zeitraum::Alle, jetzt);
    EXPECT_EQ(zeilen, Uebersicht(klasse.spiele, Zeitraum::Alle, jetzt));
}

} // namespace
} // namespace minurix

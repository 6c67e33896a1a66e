// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen shows after each step of play: the buttons and the one Enter reaches, where the
// focus goes, the panels shown, the captions, and what a step does besides.

#include "anzeige/spielanzeige.h"

#include "lernhilfe/tipp.h"
#include "spiel/ansagen.h"
#include "spiel/spielleitung.h"
#include "spiel/texte.h"
#include "tests/support/bekannte_aufgaben.h"
#include "tests/support/skript_zufall.h"

#include <gtest/gtest.h>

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

const std::string nochmal = "\rFalsch!\r\rVersuch\u00b4s\rnochmal!";

// A game at level 1, every exercise drawn as the plain game draws it, with its display.
struct Spiel {
    Spiel() { anzeige.Beginne(); }

    // "neue Aufgabe" for an exercise that is accepted in its first pass.
    const Anzeige& Neu(const Aufgabe& aufgabe, std::int32_t stufe) {
        zufall.Dazu(WuerfeFuer(aufgabe, stufe));
        anzeige.BeginneAufgabe();
        return anzeige.ErzeugeAufgabe({});
    }
    const Anzeige& Richtig(const Aufgabe& aufgabe) {
        return anzeige.Pruefe(std::to_string(WertVon(aufgabe)));
    }
    const Anzeige& Falsch(const Aufgabe& aufgabe) {
        return anzeige.Pruefe(std::to_string(WertVon(aufgabe) + 1));
    }

    SkriptZufall zufall;
    Spielleitung leitung{zufall, 1, {false, {}}};
    Spielanzeige anzeige{leitung};
};

enum class Zustand { Start, Offen, OffenNachEinem, OffenNachZweien, Geloest, Verloren, Gewonnen };

void ErreicheStufe2(Spiel& spiel) {
    for (const Aufgabe& aufgabe : minusSechs) {
        spiel.Neu(aufgabe, 1);
        spiel.Richtig(aufgabe);
    }
}

// Plays the game into the state, with the exercise fuenf where one is open.
void BringeIn(Spiel& spiel, Zustand zustand) {
    switch (zustand) {
    case Zustand::Start:
        return;
    case Zustand::Offen:
        spiel.Neu(fuenf, 1);
        return;
    case Zustand::OffenNachEinem:
    case Zustand::OffenNachZweien:
        spiel.Neu(fuenf, 1);
        spiel.Falsch(fuenf);
        if (zustand == Zustand::OffenNachZweien) {
            spiel.Falsch(fuenf);
        }
        return;
    case Zustand::Geloest:
        spiel.Neu(fuenf, 1);
        spiel.Richtig(fuenf);
        return;
    case Zustand::Verloren:
        spiel.Neu(fuenf, 1);
        for (int i = 0; i < 3; ++i) {
            spiel.Falsch(fuenf);
        }
        return;
    case Zustand::Gewonnen:
        ErreicheStufe2(spiel);
        spiel.Neu(riesig, 2);
        spiel.Richtig(riesig);
        return;
    }
}

struct Zeile {
    const char* name;
    Zustand zustand;
    bool aufgabeB;
    bool checkB;
    bool nurLesen;
    bool korrP;
    bool superP;
    Knopf enter;       // with the focus on no button
    Fokus ersatzfokus; // for a focused control that is hidden or disabled
    Fokus fokus;       // where the step that led here put the focus
};

// The states of play: Enter reaches the button that fits, and the focus never goes to "Ende".
const Zeile zustaende[] = {
    {"Start", Zustand::Start, true, false, false, false, false, Knopf::AufgabeB, Fokus::AufgabeB,
     Fokus::AufgabeB},
    // "neue Aufgabe" put the focus in the field before the draw; the draw leaves it there.
    {"offen", Zustand::Offen, false, true, false, false, false, Knopf::CheckB, Fokus::ErgebnisE,
     Fokus::Bleibt},
    {"offen nach einem Fehler", Zustand::OffenNachEinem, false, true, false, false, false,
     Knopf::CheckB, Fokus::ErgebnisE, Fokus::ErgebnisE},
    {"offen nach zwei Fehlern", Zustand::OffenNachZweien, false, true, false, false, false,
     Knopf::CheckB, Fokus::ErgebnisE, Fokus::ErgebnisE},
    {"geloest", Zustand::Geloest, true, false, true, false, false, Knopf::AufgabeB, Fokus::AufgabeB,
     Fokus::ErgebnisE},
    {"verloren", Zustand::Verloren, true, false, false, true, false, Knopf::AufgabeB,
     Fokus::AufgabeB, Fokus::ErgebnisE},
    // The focus stays where it was; Enter from the field ends the game, "Ende" is not focused.
    {"gewonnen", Zustand::Gewonnen, false, false, true, false, true, Knopf::EndeB, Fokus::ErgebnisE,
     Fokus::Bleibt},
};

TEST(SpielanzeigeTest, JederZustandSchaltetDieKnoepfeUndDenFokus) {
    for (const Zeile& zeile : zustaende) {
        SCOPED_TRACE(zeile.name);
        Spiel spiel;
        BringeIn(spiel, zeile.zustand);
        const Anzeige& a = spiel.anzeige.Aktuell();
        EXPECT_EQ(a.aufgabeB.aktiv, zeile.aufgabeB);
        EXPECT_EQ(a.checkB.aktiv, zeile.checkB);
        EXPECT_TRUE(a.endeB.aktiv);
        EXPECT_TRUE(a.dokuB.aktiv);
        EXPECT_EQ(a.ergebnisENurLesen, zeile.nurLesen);
        EXPECT_EQ(a.korrPSichtbar, zeile.korrP);
        EXPECT_EQ(a.superPSichtbar, zeile.superP);
        EXPECT_EQ(a.dokuMSichtbar, zeile.zustand == Zustand::Start);
        EXPECT_EQ(a.enterZiel, zeile.enter);
        EXPECT_EQ(EnterZiel(a, Knopf::Keiner), zeile.enter);
        EXPECT_EQ(a.ersatzfokus, zeile.ersatzfokus);
        EXPECT_EQ(a.fokus, zeile.fokus);
        // Whatever the state, the explanation comes and goes without moving the focus or the
        // Enter rule.
        const Anzeige& umgeschaltet = spiel.anzeige.SchalteErklaerung();
        EXPECT_EQ(umgeschaltet.dokuMSichtbar, zeile.zustand != Zustand::Start);
        EXPECT_EQ(umgeschaltet.fokus, Fokus::Bleibt);
        EXPECT_EQ(umgeschaltet.enterZiel, zeile.enter);
    }
}

// A mark once given stays: after the first exercise both "neue Aufgabe" and "Prüfen" carry it,
// and the creation order decides which of the enabled ones Enter reaches.
TEST(SpielanzeigeTest, DieMarkenBleibenUndDieReihenfolgeEntscheidet) {
    Spiel spiel;
    EXPECT_TRUE(spiel.anzeige.Aktuell().aufgabeB.markiert);
    EXPECT_FALSE(spiel.anzeige.Aktuell().checkB.markiert);
    spiel.Neu(fuenf, 1);
    const Anzeige& geloest = spiel.Richtig(fuenf);
    EXPECT_TRUE(geloest.aufgabeB.markiert);
    EXPECT_TRUE(geloest.checkB.markiert);
    EXPECT_FALSE(geloest.endeB.markiert);
    EXPECT_FALSE(geloest.dokuB.markiert);
}

struct Texte {
    const char* name;
    Zustand zustand;
    std::string versuchL;
    std::string commentL;
    bool gefaerbt;
    Farbe farbe;
    std::string punkteL;
    std::string levelL;
};

const Farbe gruen{0, 128, 0};
const Farbe rot{255, 0, 0};

TEST(SpielanzeigeTest, DieBeschriftungenFolgenDemSpiel) {
    const Texte faelle[] = {
        {"Start", Zustand::Start, "x. Versuch", "", false, {}, "0", "1"},
        {"offen", Zustand::Offen, "1. Versuch", "", false, {}, "0", "1"},
        {"offen nach einem Fehler", Zustand::OffenNachEinem, "2. Versuch", nochmal, true, rot, "0",
         "1"},
        {"offen nach zwei Fehlern", Zustand::OffenNachZweien, "3. Versuch", nochmal, true, rot, "0",
         "1"},
        {"geloest", Zustand::Geloest, "1. Versuch", "\r\rRichtig!", true, gruen, "3", "1"},
        {"verloren", Zustand::Verloren, "3. Versuch", "\rFalsch!", true, rot, "0", "1"},
        // Points and level stay as they were; they lie under the victory panel.
        {"gewonnen", Zustand::Gewonnen, "1. Versuch", "\r\rRichtig!", true, gruen, "12", "2"},
    };
    for (const Texte& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Spiel spiel;
        BringeIn(spiel, fall.zustand);
        const Anzeige& a = spiel.anzeige.Aktuell();
        EXPECT_EQ(a.versuchL, fall.versuchL);
        EXPECT_EQ(a.commentL, fall.commentL);
        EXPECT_EQ(a.commentLGefaerbt, fall.gefaerbt);
        if (fall.gefaerbt) {
            EXPECT_EQ(a.commentLFarbe, fall.farbe);
        }
        EXPECT_EQ(a.punkteL, fall.punkteL);
        EXPECT_EQ(a.levelL, fall.levelL);
        EXPECT_EQ(a.superL, fall.zustand == Zustand::Gewonnen ? std::string(siegText) : "SuperL");
    }
}

TEST(SpielanzeigeTest, DieAufgabeStehtInDenLabelsUndImVerborgenenWert) {
    Spiel spiel;
    const Aufgabe aufgabe = MacheAufgabe(-7, 4, -3, 6, 1, 0, 1, 2);
    const Anzeige& a = spiel.Neu(aufgabe, 1);
    EXPECT_EQ(a.aL, " (-7) ");
    EXPECT_EQ(a.bL, "4");
    EXPECT_EQ(a.cL, " (-3) ");
    EXPECT_EQ(a.dL, "6");
    EXPECT_EQ(a.rz1L, "\u2013");
    EXPECT_EQ(a.rz2L, "+");
    EXPECT_EQ(a.rz3L, "\u2013");
    EXPECT_EQ(a.rz1Gesprochen, "minus");
    EXPECT_EQ(a.rz2Gesprochen, "plus");
    EXPECT_EQ(a.termGesprochen, "(-7) minus { 4 plus (-3) minus 6 }");
    EXPECT_EQ(a.termGesprochen, Gesprochen(a.termL));
    EXPECT_EQ(a.korrP, std::to_string(WertVon(aufgabe)));
    EXPECT_EQ(a.ansage, a.termGesprochen);
    EXPECT_EQ(a.baumL, "Termbaum");
    EXPECT_FALSE(a.baumLUnten);
}

// What the step did besides is that step's alone: the next step says nothing again, moves no
// focus and leaves the typed text.
TEST(SpielanzeigeTest, WasEinSchrittTutGiltNurFuerIhn) {
    Spiel spiel;
    spiel.zufall.Dazu(WuerfeFuer(fuenf, 1));
    const Anzeige& begonnen = spiel.anzeige.BeginneAufgabe();
    EXPECT_TRUE(begonnen.ergebnisESetzen);
    EXPECT_EQ(begonnen.ergebnisE, "?");
    EXPECT_TRUE(begonnen.ergebnisEAuswaehlen);
    EXPECT_EQ(begonnen.fokus, Fokus::ErgebnisE);
    EXPECT_TRUE(begonnen.ansage.empty());

    const Anzeige& gestellt = spiel.anzeige.ErzeugeAufgabe({});
    EXPECT_FALSE(gestellt.ergebnisESetzen);
    EXPECT_EQ(gestellt.fokus, Fokus::Bleibt);
    EXPECT_FALSE(gestellt.ansage.empty());

    const Anzeige& falsch = spiel.Falsch(fuenf);
    EXPECT_FALSE(falsch.ergebnisESetzen);
    EXPECT_EQ(falsch.fokus, Fokus::ErgebnisE);
    EXPECT_TRUE(falsch.ergebnisEAuswaehlen);
    EXPECT_FALSE(falsch.ansage.empty());
    EXPECT_FALSE(falsch.ergebnisEBeschreibung.empty());

    const Anzeige& danach = spiel.anzeige.SchalteErklaerung();
    EXPECT_EQ(danach.fokus, Fokus::Bleibt);
    EXPECT_FALSE(danach.ergebnisEAuswaehlen);
    EXPECT_TRUE(danach.ansage.empty());
    // The verdict stays in the field's description until the next exercise.
    EXPECT_FALSE(danach.ergebnisEBeschreibung.empty());
    EXPECT_FALSE(danach.beendet);
    EXPECT_TRUE(spiel.anzeige.Beende().beendet);
}

// "Ende" during a generation closes the window at once; the generation still comes to its end,
// and its exercise is not shown as the end again.
TEST(SpielanzeigeTest, EndeWaehrendDerErzeugungLaesstSieZuEndeKommen) {
    Spiel spiel;
    spiel.zufall.Dazu(WuerfeFuer(fuenf, 1));
    spiel.anzeige.BeginneAufgabe();
    bool beendet = false;
    const Anzeige& gestellt = spiel.anzeige.ErzeugeAufgabe(
        [&](const Baumbild& /*baum*/) { beendet = spiel.anzeige.Beende().beendet; });
    EXPECT_TRUE(beendet);
    EXPECT_FALSE(gestellt.beendet);
    EXPECT_EQ(gestellt.korrP, std::to_string(WertVon(fuenf)));
}

// A step the screen does not offer now changes nothing: no check before the first exercise or
// after the last answer, no new exercise while one is open or once the game is won.
TEST(SpielanzeigeTest, EinSchrittDenDerBildschirmNichtAnbietetAendertNichts) {
    struct Fall {
        const char* name;
        Zustand zustand;
        bool pruefen; // otherwise "neue Aufgabe"
    };
    const Fall faelle[] = {
        {"Pruefen am Start", Zustand::Start, true},
        {"Pruefen nach der Loesung", Zustand::Geloest, true},
        {"Pruefen nach dem Verlust", Zustand::Verloren, true},
        {"Pruefen nach dem Sieg", Zustand::Gewonnen, true},
        {"neue Aufgabe waehrend einer offenen", Zustand::OffenNachEinem, false},
        {"neue Aufgabe nach dem Sieg", Zustand::Gewonnen, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Spiel spiel;
        BringeIn(spiel, fall.zustand);
        spiel.anzeige.SchalteErklaerung();
        const Anzeige vorher = spiel.anzeige.Aktuell();
        const Anzeige& danach =
            fall.pruefen ? spiel.anzeige.Pruefe("3") : spiel.anzeige.BeginneAufgabe();
        EXPECT_EQ(danach.versuchL, vorher.versuchL);
        EXPECT_EQ(danach.commentL, vorher.commentL);
        EXPECT_EQ(danach.punkteL, vorher.punkteL);
        EXPECT_EQ(danach.dokuMSichtbar, vorher.dokuMSichtbar);
        EXPECT_EQ(danach.checkB.aktiv, vorher.checkB.aktiv);
        EXPECT_EQ(danach.enterZiel, vorher.enterZiel);
        EXPECT_EQ(danach.fokus, Fokus::Bleibt);
        EXPECT_FALSE(danach.ergebnisESetzen);
        EXPECT_TRUE(danach.ansage.empty());
        EXPECT_EQ(spiel.zufall.Uebrig(), std::size_t{0});
    }
}

// Every pass of a generation shows its own tree and lets steps in; a check in between is not
// taken, the explanation comes and goes.
TEST(SpielanzeigeTest, JederDurchlaufZeigtSeinenBaumUndLaesstSchritteEin) {
    Spiel spiel;
    // 1 + 0 + 0 + 1 = 2 repeats the start value and is drawn again.
    spiel.zufall.Dazu(WuerfeFuer(MacheAufgabe(1, 0, 0, 1, 0, 0, 0, 1), 1));
    spiel.zufall.Dazu(WuerfeFuer(MacheAufgabe(1, 1, 1, 1, 0, 0, 0, 3), 1));
    spiel.anzeige.BeginneAufgabe();
    std::vector<std::vector<Linie>> baeume;
    std::vector<bool> erklaerung;
    const Anzeige& gestellt = spiel.anzeige.ErzeugeAufgabe([&](const Baumbild& baum) {
        baeume.push_back(baum.linien);
        const Anzeige& geprueft = spiel.anzeige.Pruefe("4");
        EXPECT_EQ(geprueft.commentL, "");
        EXPECT_EQ(geprueft.versuchL, "1. Versuch");
        EXPECT_TRUE(geprueft.ansage.empty());
        EXPECT_EQ(geprueft.baum.linien, baum.linien);
        erklaerung.push_back(spiel.anzeige.SchalteErklaerung().dokuMSichtbar);
    });
    EXPECT_EQ(baeume, (std::vector{BaumLinien(1), BaumLinien(3)}));
    EXPECT_EQ(erklaerung, (std::vector{true, false}));
    EXPECT_EQ(gestellt.baum.linien, BaumLinien(3));
    EXPECT_EQ(gestellt.termL, "1 + 1 + 1 + 1");
    EXPECT_FALSE(gestellt.ansage.empty());
    EXPECT_EQ(spiel.Richtig(MacheAufgabe(1, 1, 1, 1, 0, 0, 0, 3)).commentL, "\r\rRichtig!");
}

// 5 – (-2) – 7 + 3 = 3 worked with 5 – 2 gives -1: the hint names the rule in the caption, at the
// label's bottom, and rings the node of the first subtraction.
TEST(SpielanzeigeTest, DerTippStehtUeberDemBaumUndSeinKnotenIstBeringt) {
    Spiel spiel;
    spiel.Neu(fuenf, 1);
    const Anzeige& tipp = spiel.anzeige.Pruefe("-1");
    EXPECT_EQ(tipp.baumL, TippSatz(Fehler::MinusNegativeZahl));
    EXPECT_TRUE(tipp.baumLUnten);
    EXPECT_TRUE(tipp.baum.ring);
    EXPECT_EQ(tipp.baum.ringMitte, KnotenPunkt(Knoten::LinksUnten));
    EXPECT_TRUE(tipp.baum.weg.empty());

    const Anzeige& geloest = spiel.Richtig(fuenf);
    EXPECT_EQ(geloest.baumL, "Termbaum");
    EXPECT_FALSE(geloest.baumLUnten);
    EXPECT_FALSE(geloest.baum.ring);
}

// The way shows by itself once the exercise is lost; after a right answer, and again after a
// lost one, the tree's click shows and hides it. While an exercise is open it does nothing, and
// the next exercise's tree comes without it.
TEST(SpielanzeigeTest, DerWegKommtUndGehtMitDemKlickAufDenBaum) {
    Spiel spiel;
    const Loesungsweg weg = LoesungswegVon(fuenf);
    EXPECT_TRUE(spiel.anzeige.SchalteWeg().ansage.empty());
    spiel.Neu(fuenf, 1);
    EXPECT_TRUE(spiel.anzeige.SchalteWeg().baum.weg.empty());
    EXPECT_TRUE(spiel.anzeige.Aktuell().ansage.empty());
    spiel.Falsch(fuenf);
    spiel.Falsch(fuenf);
    const Anzeige& verloren = spiel.Falsch(fuenf);
    EXPECT_EQ(verloren.baum.weg, WegWerte(weg, fuenf.baumTyp));
    EXPECT_EQ(verloren.baum.wegInWorten, WegInWorten(weg));

    const Anzeige& verborgen = spiel.anzeige.SchalteWeg();
    EXPECT_TRUE(verborgen.baum.weg.empty());
    EXPECT_TRUE(verborgen.baum.wegInWorten.empty());
    EXPECT_EQ(verborgen.baum.linien, BaumLinien(fuenf.baumTyp));
    EXPECT_EQ(verborgen.ansage, wegAusgeblendet);

    const Aufgabe zweite = MacheAufgabe(5, -2, 7, 4, 1, 1, 0, 1);
    EXPECT_TRUE(spiel.Neu(zweite, 1).baum.weg.empty());
    const Anzeige& geloest = spiel.Richtig(zweite);
    EXPECT_TRUE(geloest.baum.weg.empty());
    const Anzeige& gezeigt = spiel.anzeige.SchalteWeg();
    EXPECT_EQ(gezeigt.baum.weg, WegWerte(LoesungswegVon(zweite), zweite.baumTyp));
    EXPECT_EQ(gezeigt.ansage, WegAnsage(LoesungswegVon(zweite)));
}

struct EnterFall {
    const char* name;
    Knopfstand aufgabeB;
    Knopfstand endeB;
    Knopfstand checkB;
    Knopfstand dokuB;
    Knopf fokus;
    Knopf ziel;
};

// The Enter rule: a focused enabled button answers itself; otherwise the first enabled one, in
// creation order, that carries the default mark.
TEST(EnterRegelTest, FokusVorMarkeUndDieErsteMarkeVorDenAnderen) {
    const Knopfstand aus{false, false};
    const Knopfstand an{true, false};
    const Knopfstand markiert{true, true};
    const Knopfstand markiertAus{false, true};
    const EnterFall faelle[] = {
        {"Fokus auf einem Knopf ohne Marke", markiert, an, an, an, Knopf::DokuB, Knopf::DokuB},
        {"Fokus auf Ende", markiert, an, an, an, Knopf::EndeB, Knopf::EndeB},
        {"Fokus auf einem gesperrten Knopf", markiert, an, markiertAus, an, Knopf::CheckB,
         Knopf::AufgabeB},
        {"zwei Marken: die erste", markiert, an, markiert, an, Knopf::Keiner, Knopf::AufgabeB},
        {"die erste Marke gesperrt", markiertAus, an, markiert, an, Knopf::Keiner, Knopf::CheckB},
        {"Ende vor Pruefen", markiertAus, markiert, markiert, an, Knopf::Keiner, Knopf::EndeB},
        {"keine Marke", an, an, an, an, Knopf::Keiner, Knopf::Keiner},
        {"nur gesperrte Marken", markiertAus, an, markiertAus, aus, Knopf::Keiner, Knopf::Keiner},
    };
    for (const EnterFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Anzeige anzeige;
        anzeige.aufgabeB = fall.aufgabeB;
        anzeige.endeB = fall.endeB;
        anzeige.checkB = fall.checkB;
        anzeige.dokuB = fall.dokuB;
        EXPECT_EQ(EnterZiel(anzeige, fall.fokus), fall.ziel);
    }
}

} // namespace
} // namespace minurix

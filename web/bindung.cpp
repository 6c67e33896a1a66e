// SPDX-License-Identifier: GPL-3.0-or-later
// The page's one way into the game core: a game with its display, and what the page asks of the
// core besides (the link's levers, the words of the record, what a learning platform is told).
// Every answer is a plain object of strings, numbers and booleans, named after the controls it
// sets.
#include "anzeige/spielanzeige.h"
#include "engine/zufall.h"
#include "lernplattform/lernbericht.h"
#include "scoring/datensatz.h"
#include "spiel/bilanztext.h"
#include "spiel/lehrerwahl.h"
#include "spiel/spielleitung.h"
#include "web/bytes.h"
#include "web/klassenmeldung.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace minurix {

namespace {

using emscripten::val;

// The page's random source: a function of the page that gives a uniform integer in 0..n-1.
class SeitenZufall final : public Zufallsquelle {
public:
    explicit SeitenZufall(val ziehe) : ziehe_(std::move(ziehe)) {}

    // The page's source needs no seed.
    void SaeAusUhr() override {}

    std::int32_t Zufall(std::int32_t n) override { return ziehe_(n).as<std::int32_t>(); }

private:
    val ziehe_;
};

// The link's parameters as the page hands them: pairs of a name and a value or undefined.
std::vector<std::pair<std::string, std::optional<std::string>>> LinkAusListe(const val& parameter) {
    std::vector<std::pair<std::string, std::optional<std::string>>> liste;
    const auto anzahl = parameter["length"].as<unsigned>();
    for (unsigned i = 0; i < anzahl; ++i) {
        const val paar = parameter[i];
        const val wert = paar[1];
        liste.emplace_back(paar[0].as<std::string>(), wert.isUndefined() || wert.isNull()
                                                          ? std::nullopt
                                                          : std::optional(wert.as<std::string>()));
    }
    return liste;
}

val Objekt() {
    return val::object();
}

val FarbeAlsCss(const Farbe& farbe) {
    return val("rgb(" + std::to_string(farbe.rot) + ", " + std::to_string(farbe.gruen) + ", " +
               std::to_string(farbe.blau) + ")");
}

val PunktAlsObjekt(const Punkt& punkt) {
    val objekt = Objekt();
    objekt.set("x", punkt.x);
    objekt.set("y", punkt.y);
    return objekt;
}

val KnopfAlsObjekt(const Knopfstand& knopf) {
    val objekt = Objekt();
    objekt.set("aktiv", knopf.aktiv);
    objekt.set("markiert", knopf.markiert);
    return objekt;
}

const char* KnopfName(Knopf knopf) {
    switch (knopf) {
    case Knopf::AufgabeB:
        return "AufgabeB";
    case Knopf::EndeB:
        return "EndeB";
    case Knopf::CheckB:
        return "CheckB";
    case Knopf::DokuB:
        return "DokuB";
    case Knopf::Keiner:
        break;
    }
    return "";
}

Knopf KnopfAusName(const std::string& name) {
    for (const Knopf knopf : {Knopf::AufgabeB, Knopf::EndeB, Knopf::CheckB, Knopf::DokuB}) {
        if (name == KnopfName(knopf)) {
            return knopf;
        }
    }
    return Knopf::Keiner;
}

const char* FokusName(Fokus fokus) {
    switch (fokus) {
    case Fokus::AufgabeB:
        return "AufgabeB";
    case Fokus::ErgebnisE:
        return "ErgebnisE";
    case Fokus::Bleibt:
        break;
    }
    return "";
}

val BaumAlsObjekt(const Baumbild& baum) {
    val linien = val::array();
    for (const Linie& linie : baum.linien) {
        val objekt = Objekt();
        objekt.set("von", PunktAlsObjekt(linie.von));
        objekt.set("bis", PunktAlsObjekt(linie.bis));
        linien.call<void>("push", objekt);
    }
    val weg = val::array();
    for (const Wegwert& wert : baum.weg) {
        val objekt = Objekt();
        objekt.set("text", wert.text);
        objekt.set("ecke", PunktAlsObjekt(wert.ecke));
        objekt.set("linksDavon", wert.linksDavon);
        objekt.set("haengend", wert.haengend);
        weg.call<void>("push", objekt);
    }
    val objekt = Objekt();
    objekt.set("linien", linien);
    objekt.set("weg", weg);
    objekt.set("wegInWorten", baum.wegInWorten);
    objekt.set("ring", baum.ring);
    objekt.set("ringMitte", PunktAlsObjekt(baum.ringMitte));
    objekt.set("linienfarbe", FarbeAlsCss(baum.linienfarbe));
    objekt.set("wegfarbe", FarbeAlsCss(baum.wegfarbe));
    objekt.set("wegSchriftPixel", baum.wegSchriftPixel);
    objekt.set("ringfarbe", FarbeAlsCss(baum.ringfarbe));
    objekt.set("ringRadius", baum.ringRadius);
    objekt.set("ringBreite", baum.ringBreite);
    return objekt;
}

val AnzeigeAlsObjekt(const Anzeige& a) {
    val objekt = Objekt();
    objekt.set("AufgabeB", KnopfAlsObjekt(a.aufgabeB));
    objekt.set("EndeB", KnopfAlsObjekt(a.endeB));
    objekt.set("CheckB", KnopfAlsObjekt(a.checkB));
    objekt.set("DokuB", KnopfAlsObjekt(a.dokuB));
    objekt.set("enterZiel", val(KnopfName(a.enterZiel)));
    objekt.set("ersatzfokus", val(FokusName(a.ersatzfokus)));
    objekt.set("DokuMSichtbar", a.dokuMSichtbar);
    objekt.set("KorrPSichtbar", a.korrPSichtbar);
    objekt.set("superPSichtbar", a.superPSichtbar);
    const std::pair<const char*, const std::string*> texte[] = {
        {"aL", &a.aL},
        {"bL", &a.bL},
        {"cL", &a.cL},
        {"dL", &a.dL},
        {"rz1L", &a.rz1L},
        {"rz2L", &a.rz2L},
        {"rz3L", &a.rz3L},
        {"rz1Gesprochen", &a.rz1Gesprochen},
        {"rz2Gesprochen", &a.rz2Gesprochen},
        {"rz3Gesprochen", &a.rz3Gesprochen},
        {"TermGesprochen", &a.termGesprochen},
        {"TermL", &a.termL},
        {"KorrP", &a.korrP},
        {"versuchL", &a.versuchL},
        {"commentL", &a.commentL},
        {"PunkteL", &a.punkteL},
        {"LevelL", &a.levelL},
        {"BaumL", &a.baumL},
        {"SuperL", &a.superL},
        {"versionL", &a.versionL},
        {"ErgebnisEBeschreibung", &a.ergebnisEBeschreibung},
        {"ErgebnisE", &a.ergebnisE},
        {"ansage", &a.ansage},
    };
    for (const auto& [name, text] : texte) {
        objekt.set(name, *text);
    }
    objekt.set("commentLFarbe",
               a.commentLGefaerbt ? FarbeAlsCss(a.commentLFarbe) : val::undefined());
    objekt.set("BaumLUnten", a.baumLUnten);
    objekt.set("ErgebnisENurLesen", a.ergebnisENurLesen);
    objekt.set("baum", BaumAlsObjekt(a.baum));
    objekt.set("beendet", a.beendet);
    objekt.set("ErgebnisESetzen", a.ergebnisESetzen);
    objekt.set("fokus", val(FokusName(a.fokus)));
    objekt.set("ErgebnisEAuswaehlen", a.ergebnisEAuswaehlen);
    return objekt;
}

val InteraktionAlsObjekt(const Interaktion& interaktion) {
    val objekt = Objekt();
    objekt.set("id", interaktion.id);
    objekt.set("type", interaktion.type);
    objekt.set("student_response", interaktion.antwort);
    objekt.set("pattern", interaktion.muster);
    objekt.set("result", interaktion.result);
    objekt.set("latency", interaktion.latency);
    objekt.set("time", interaktion.time);
    return objekt;
}

val ZwischenstandAlsObjekt(const Zwischenstand& stand) {
    val lernziele = val::array();
    for (const Lernziel& ziel : stand.lernziele) {
        val objekt = Objekt();
        objekt.set("id", ziel.id);
        objekt.set("status", ziel.status);
        lernziele.call<void>("push", objekt);
    }
    val objekt = Objekt();
    objekt.set("lernziele", lernziele);
    objekt.set("raw", std::to_string(stand.punktzahl));
    objekt.set("min", std::string("0"));
    objekt.set("max", std::string("100"));
    objekt.set("status", stand.status);
    objekt.set("sessionTime", stand.sitzungsdauer);
    objekt.set("suspendData", stand.fortsetzung);
    return objekt;
}

// The page's clock: milliseconds of a clock that only runs forwards, and the local time of day in
// seconds since midnight.
class SeitenUhr {
public:
    explicit SeitenUhr(val uhr) : uhr_(std::move(uhr)) {}
    [[nodiscard]] std::int64_t Jetzt() const {
        return static_cast<std::int64_t>(uhr_().call<val>("at", 0).as<double>());
    }
    [[nodiscard]] std::int32_t Uhrzeit() const {
        return uhr_().call<val>("at", 1).as<std::int32_t>();
    }

private:
    val uhr_;
};

// The class a link names, or "" for a link without one or a bad link.
std::string Klassenzugang(val parameter) {
    const Linkwahl wahl = LiesLink(LinkAusListe(parameter));
    return wahl.fehler.empty() ? wahl.klasse : std::string();
}

// The teacher's levers as the class server keeps them for a class: the start level, the focus
// in the server's words of the kinds, and the practice after mistakes.
void KlassenwahlAus(const val& klasse, Linkwahl& wahl) {
    wahl.stufe = std::clamp(klasse["startStufe"].as<std::int32_t>(), 1, hoechsteStartstufe);
    wahl.uebung.nachFehlern = klasse["nachFehlern"].as<bool>();
    wahl.uebung.schwerpunkt.clear();
    const val woerter = klasse["schwerpunkt"];
    const auto anzahl = woerter["length"].as<unsigned>();
    for (unsigned i = 0; i < anzahl; ++i) {
        if (const std::optional<Uebungsart> art =
                klassenraum::ArtAusWort(woerter[i].as<std::string>())) {
            if (std::find(wahl.uebung.schwerpunkt.begin(), wahl.uebung.schwerpunkt.end(), *art) ==
                wahl.uebung.schwerpunkt.end()) {
                wahl.uebung.schwerpunkt.push_back(*art);
            }
        }
    }
}

// One game as the page plays it, from the link's levers; a bad link makes no game. In a learning
// platform, plattform holds what the platform keeps of the pupil's last lesson ("entry" and
// "suspendData") and the page's clock ("uhr"); outside one it is undefined. For a class, the
// class server is that platform: plattform also holds the class's levers ("klasse": startStufe,
// schwerpunkt, nachFehlern, and the wall clock "wanduhr", seconds since 1970 and the local
// offset in minutes east of UTC), which take the link's place.
class Seitenspiel {
public:
    Seitenspiel(val ziehe, val parameter, val plattform) : zufall_(std::move(ziehe)) {
        Linkwahl wahl = LiesLink(LinkAusListe(parameter));
        fehler_ = wahl.fehler;
        Planstand fortsetzung;
        if (!plattform.isUndefined()) {
            uhr_.emplace(plattform["uhr"]);
            if (const val klasse = plattform["klasse"]; !klasse.isUndefined()) {
                KlassenwahlAus(klasse, wahl);
                wanduhr_ = klasse["wanduhr"];
                klasse_.emplace();
            }
            // Only a lesson the platform resumes goes on from the last one.
            const bool weiter = plattform["entry"].as<std::string>() == "resume";
            const std::string behalten = plattform["suspendData"].as<std::string>();
            bericht_.emplace(weiter && !behalten.empty() ? std::optional<std::string_view>(behalten)
                                                         : std::nullopt,
                             uhr_->Jetzt());
            fortsetzung = bericht_->Plan();
        }
        if (fehler_.empty()) {
            spiel_ = std::make_unique<Spielleitung>(zufall_, wahl.stufe, wahl.uebung,
                                                    std::move(fortsetzung));
            anzeige_ = std::make_unique<Spielanzeige>(*spiel_);
        }
    }

    // The German line that says what is wrong with the link; empty where a game was made.
    [[nodiscard]] std::string Fehler() const { return fehler_; }

    val Beginne() { return AnzeigeAlsObjekt(anzeige_->Beginne()); }

    // "neue Aufgabe" whole, as the steps to show one after the other: what shows before the
    // generation, then the exercise drawn. The page lets no event in between; where "neue
    // Aufgabe" is not offered, the one step that changes nothing.
    val NeueAufgabe() {
        val schritte = val::array();
        const bool angeboten = anzeige_->Aktuell().aufgabeB.aktiv;
        schritte.call<void>("push", AnzeigeAlsObjekt(anzeige_->BeginneAufgabe()));
        if (angeboten) {
            schritte.call<void>("push",
                                AnzeigeAlsObjekt(anzeige_->ErzeugeAufgabe([](const Baumbild&) {})));
            if (bericht_) {
                bericht_->Gestellt(uhr_->Jetzt());
            }
            if (klasse_) {
                klasse_->Gestellt(*spiel_, uhr_->Jetzt(), Wandzeit());
            }
        }
        return schritte;
    }

    val Pruefe(const std::string& antwort) {
        if (!bericht_) {
            return AnzeigeAlsObjekt(anzeige_->Pruefe(antwort));
        }
        bericht_->VorPruefung(*spiel_);
        val anzeige = AnzeigeAlsObjekt(anzeige_->Pruefe(antwort));
        if (auto bericht =
                bericht_->NachPruefung(*spiel_, antwort, uhr_->Jetzt(), uhr_->Uhrzeit())) {
            if (klasse_) {
                klasse_->Versuch(antwort, uhr_->Jetzt());
                if (bericht->aufgabeVorbei) {
                    klasse_->Vorbei(Plantext());
                }
            } else {
                interaktionen_.push_back(std::move(bericht->interaktion));
                uebergabeFaellig_ = uebergabeFaellig_ || bericht->aufgabeVorbei;
            }
        }
        return anzeige;
    }

    // For a class: the oldest exercise over whose report has not been taken yet, as the class
    // server takes it, under the event's id that the page drew (32 lowercase hex digits); ""
    // where none waits.
    std::string KlassenBericht(const std::string& id) {
        return klasse_ ? klasse_->Naechste(id).value_or("") : std::string();
    }

    // In a learning platform: the attempts since the last call, to be set there, and whether a
    // commit is due, since an exercise or the game is over. Each attempt comes once.
    val PlattformMeldungen() {
        val liste = val::array();
        for (const Interaktion& interaktion : interaktionen_) {
            liste.call<void>("push", InteraktionAlsObjekt(interaktion));
        }
        interaktionen_.clear();
        val objekt = Objekt();
        objekt.set("interaktionen", liste);
        objekt.set("uebergeben", std::exchange(uebergabeFaellig_, false) ||
                                     (anzeige_ && anzeige_->Aktuell().beendet));
        return objekt;
    }

    // In a learning platform: the lesson as it stands now, for a commit; undefined outside one,
    // or where the link made no game.
    [[nodiscard]] val PlattformStand() const {
        if (!bericht_ || !spiel_) {
            return val::undefined();
        }
        const bool beendet = anzeige_ && anzeige_->Aktuell().beendet;
        return ZwischenstandAlsObjekt(bericht_->Stand(*spiel_, beendet, uhr_->Jetzt()));
    }

    // The sentence the page shows where the practice kept by the platform could not be read;
    // empty where it could, or where there was none.
    [[nodiscard]] std::string PlattformHinweis() const {
        return bericht_ && bericht_->FortsetzungVerworfen() ? std::string(fortsetzungFehlerText)
                                                            : std::string();
    }

    // The sentence the page shows once where the platform refused a call.
    [[nodiscard]] std::string PlattformFehler() const { return std::string(plattformFehlerText); }
    val SchalteErklaerung() { return AnzeigeAlsObjekt(anzeige_->SchalteErklaerung()); }
    val SchalteWeg() { return AnzeigeAlsObjekt(anzeige_->SchalteWeg()); }
    val Beende() {
        // The exercise still open is reported as the game left it.
        if (klasse_ && spiel_->NimmtAntwort()) {
            klasse_->Vorbei(Plantext());
        }
        return AnzeigeAlsObjekt(anzeige_->Beende());
    }

    // The button that answers Enter with the focus on the named button, or on none ("").
    [[nodiscard]] std::string EnterZielBei(const std::string& fokus) const {
        return KnopfName(EnterZiel(anzeige_->Aktuell(), KnopfAusName(fokus)));
    }

    // An exercise has been posed and the game is not over: leaving the page loses it.
    [[nodiscard]] bool Laeuft() const {
        return spiel_->Bilanz().gestellt > 0 && !anzeige_->Aktuell().beendet;
    }

    [[nodiscard]] val BilanzInWorten() const {
        val saetze = val::array();
        for (const std::string& satz : minurix::BilanzInWorten(spiel_->Bilanz())) {
            saetze.call<void>("push", satz);
        }
        return saetze;
    }

    // The game's record as a results file of its own, its bytes as the core writes them: the
    // file's beginning and the one line. The times are seconds since 1970 with the local offset in
    // minutes east of UTC.
    [[nodiscard]] val Ergebnisdatei(const std::string& anmeldename, double beginn,
                                    std::int32_t beginnOstwaerts, double ende,
                                    std::int32_t endeOstwaerts) const {
        const Umstaende umstaende{{static_cast<std::int64_t>(beginn), beginnOstwaerts},
                                  {static_cast<std::int64_t>(ende), endeOstwaerts},
                                  AlsText(anmeldename),
                                  std::string(rechnerImBrowser),
                                  MINURIX_VERSION};
        return AlsBytes(Dateianfang() + Datensatz(spiel_->Bilanz(), umstaende));
    }

private:
    [[nodiscard]] std::string Plantext() const {
        return bericht_->Stand(*spiel_, false, uhr_->Jetzt()).fortsetzung;
    }

    [[nodiscard]] std::string Wandzeit() const {
        const val jetzt = wanduhr_();
        return IsoZeit(
            {static_cast<std::int64_t>(jetzt[0].as<double>()), jetzt[1].as<std::int32_t>()});
    }

    SeitenZufall zufall_;
    std::string fehler_;
    std::unique_ptr<Spielleitung> spiel_;
    std::unique_ptr<Spielanzeige> anzeige_;
    std::optional<SeitenUhr> uhr_;
    std::optional<Lernbericht> bericht_;
    std::optional<Klassenmeldung> klasse_;
    val wanduhr_ = val::undefined();
    std::vector<Interaktion> interaktionen_;
    bool uebergabeFaellig_ = false;
};

} // namespace

EMSCRIPTEN_BINDINGS(minurix) {
    emscripten::class_<Seitenspiel>("Seitenspiel")
        .constructor<val, val, val>()
        .function("fehler", &Seitenspiel::Fehler)
        .function("beginne", &Seitenspiel::Beginne)
        .function("neueAufgabe", &Seitenspiel::NeueAufgabe)
        .function("pruefe", &Seitenspiel::Pruefe)
        .function("schalteErklaerung", &Seitenspiel::SchalteErklaerung)
        .function("schalteWeg", &Seitenspiel::SchalteWeg)
        .function("beende", &Seitenspiel::Beende)
        .function("enterZielBei", &Seitenspiel::EnterZielBei)
        .function("laeuft", &Seitenspiel::Laeuft)
        .function("bilanzInWorten", &Seitenspiel::BilanzInWorten)
        .function("ergebnisdatei", &Seitenspiel::Ergebnisdatei)
        .function("plattformMeldungen", &Seitenspiel::PlattformMeldungen)
        .function("plattformStand", &Seitenspiel::PlattformStand)
        .function("plattformHinweis", &Seitenspiel::PlattformHinweis)
        .function("plattformFehler", &Seitenspiel::PlattformFehler)
        .function("klassenBericht", &Seitenspiel::KlassenBericht);
    emscripten::function("klassenzugang", &Klassenzugang);
}

} // namespace minurix

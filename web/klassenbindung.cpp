// SPDX-License-Identifier: GPL-3.0-or-later
// The class overview's one way into the core: the files the teacher opens, read a step at a
// time, and for a period and an order the table, the chart, the sentences and the CSV, as plain
// objects of strings, numbers and booleans; the table's rows a slice at a time, so that no call
// grows with the class. A module of its own, so that the game's page does not carry it.
#include "klasse/klassenbestand.h"
#include "klasse/tabelle.h"
#include "klasse/uebersicht.h"
#include "klasse/zeitraum.h"
#include "klasse/zellen.h"
#include "web/bytes.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace minurix {

namespace {

using emscripten::val;

// The words by which the page tells a kind's state apart in its colours, by Artstand.
constexpr std::array<const char*, anzahlArtstaende> standSchluessel{"sicher", "faellig", "nie",
                                                                    "unbekannt"};

template <typename Liste> val Feld(const Liste& liste) {
    val feld = val::array();
    for (const auto& eintrag : liste) {
        feld.call<void>("push", val(eintrag));
    }
    return feld;
}

class Klassenuebersicht {
public:
    // Whether the file of that many bytes is to be read and handed over; where not, the core
    // names it or passes it over.
    bool Nimm(const std::string& name, double groesse) {
        return bestand_.Nimm(name, static_cast<std::uint64_t>(groesse));
    }

    // The bytes of a file taken, as they are, the last of its parts; the name it is told by (its
    // path within a folder). A large file comes in parts, so that no call copies all of it.
    void HaengeAn(const std::string& bytes) { angefangen_ += bytes; }
    void FuegeHinzu(const std::string& name, const std::string& bytes) {
        angefangen_ += bytes;
        bestand_.FuegeHinzu(name, std::exchange(angefangen_, {}));
    }

    void NichtLesbar(const std::string& name) { bestand_.NichtLesbar(name); }
    void Leere() {
        bestand_.Leere();
        angefangen_.clear();
        zeilen_.clear();
    }

    // One step of reading the files handed over; true once all are read.
    bool LiesWeiter() { return bestand_.LiesWeiter(); }
    [[nodiscard]] std::string Lesestand() const { return LesestandText(bestand_.Stand()); }

    // The overview of the files read for the period (Zeitraum), sorted by a column
    // (Uebersichtsspalte), at the moment jetzt: seconds since 1970 and the clock's offset in
    // minutes east of UTC. Its rows come by Reihen, in this order.
    [[nodiscard]] val Zeige(int zeitraum, int spalte, bool absteigend, double jetzt,
                            int ostwaerts) {
        zeilen_ = Zeilen(zeitraum, spalte, absteigend, jetzt, ostwaerts);
        ostwaerts_ = ostwaerts;
        const std::vector<Schuelerzeile>& zeilen = zeilen_;
        val bild = val::object();
        bild.set("gezeigt", SpieleDerZeilen(zeilen));
        bild.set("zusammenfassung",
                 Zusammenfassung(zeilen, static_cast<Zeitraum>(zeitraum), bestand_.Dateien()));
        bild.set("befunde", Feld(Befundzeilen(bestand_.Bisher().befunde)));
        std::vector<std::string> spalten;
        for (std::size_t i = 0; i < anzahlUebersichtsspalten; ++i) {
            spalten.emplace_back(Spaltenname(static_cast<Uebersichtsspalte>(i)));
        }
        bild.set("spalten", Feld(spalten));
        bild.set("reihen", static_cast<double>(std::min(zeilen.size(), gezeigteZeilen)));
        const std::optional<std::string> hinweis = Tabellenhinweis(zeilen.size());
        bild.set("hinweis", hinweis ? val(*hinweis) : val::null());

        const Artdiagramm diagramm = DiagrammDerArten(zeilen);
        val balken = val::array();
        for (std::size_t art = 0; art < anzahlUebungsarten; ++art) {
            val eintrag = val::object();
            eintrag.set("art", std::string(Artname(static_cast<Uebungsart>(art))));
            val teile = val::array();
            for (std::size_t stand = 0; stand < anzahlArtstaende; ++stand) {
                val teil = val::object();
                teil.set("stand", standSchluessel.at(stand));
                teil.set("wort", std::string(ArtstandWort(static_cast<Artstand>(stand))));
                teil.set("anzahl", diagramm.at(art).at(stand));
                teile.call<void>("push", teil);
            }
            eintrag.set("teile", teile);
            eintrag.set("worte", ArtbalkenInWorten(static_cast<Uebungsart>(art), diagramm.at(art)));
            balken.call<void>("push", eintrag);
        }
        bild.set("diagramm", balken);
        return bild;
    }

    // The rows from von on, at most anzahl of them, of the last Zeige.
    [[nodiscard]] val Reihen(double von, double anzahl) const {
        val reihen = val::array();
        const auto anfang = static_cast<std::size_t>(von);
        const std::size_t ende = std::min(std::min(zeilen_.size(), gezeigteZeilen),
                                          anfang + static_cast<std::size_t>(anzahl));
        for (std::size_t i = anfang; i < ende; ++i) {
            const Schuelerzeile& zeile = zeilen_.at(i);
            val reihe = val::object();
            reihe.set("zellen", Feld(Zellen(zeile, ostwaerts_)));
            val staende = val::array();
            for (const Artzeile& art : zeile.arten) {
                staende.call<void>("push",
                                   val(zeile.spiele > 0
                                           ? standSchluessel.at(static_cast<std::size_t>(art.stand))
                                           : "ohne"));
            }
            reihe.set("staende", staende);
            const Verlaufsbild linie = VerlaufAlsLinie(zeile.verlauf);
            val verlauf = val::object();
            verlauf.set("breite", linie.breite);
            verlauf.set("hoehe", linie.hoehe);
            verlauf.set("oben", linie.oben);
            verlauf.set("unten", linie.unten);
            val punkte = val::array();
            for (const Verlaufspunkt& punkt : linie.punkte) {
                val p = val::object();
                p.set("x", punkt.x);
                p.set("y", punkt.y);
                punkte.call<void>("push", p);
            }
            verlauf.set("punkte", punkte);
            verlauf.set("worte", VerlaufInWorten(zeile.verlauf));
            reihe.set("verlauf", verlauf);
            reihen.call<void>("push", reihe);
        }
        return reihen;
    }

    // The table as shown, for a spreadsheet: its bytes, the byte order mark first.
    [[nodiscard]] val Csv(int zeitraum, int spalte, bool absteigend, double jetzt,
                          int ostwaerts) const {
        return AlsBytes(UebersichtAlsCsv(Zeilen(zeitraum, spalte, absteigend, jetzt, ostwaerts)));
    }

    [[nodiscard]] static std::string CsvDateiname() { return std::string(csvDateiname); }

    [[nodiscard]] static int ErsterZeitraum() { return static_cast<int>(ersterZeitraum); }

    [[nodiscard]] static val Zeitraeume() {
        return Feld(std::vector<std::string>{std::string(ZeitraumName(Zeitraum::Heute)),
                                             std::string(ZeitraumName(Zeitraum::DieseWoche)),
                                             std::string(ZeitraumName(Zeitraum::Alle))});
    }

private:
    [[nodiscard]] std::vector<Schuelerzeile> Zeilen(int zeitraum, int spalte, bool absteigend,
                                                    double jetzt, int ostwaerts) const {
        std::vector<Schuelerzeile> zeilen =
            Uebersicht(bestand_.Bisher().spiele, static_cast<Zeitraum>(zeitraum),
                       {static_cast<std::int64_t>(jetzt), ostwaerts});
        SortiereUebersicht(zeilen, static_cast<Uebersichtsspalte>(spalte), absteigend);
        return zeilen;
    }

    Klassenbestand bestand_;
    std::string angefangen_;            // the parts of a file handed over so far
    std::vector<Schuelerzeile> zeilen_; // of the last Zeige, in its order
    int ostwaerts_ = 0;
};

} // namespace

EMSCRIPTEN_BINDINGS(minurix_klasse) {
    emscripten::class_<Klassenuebersicht>("Klassenuebersicht")
        .constructor<>()
        .function("nimm", &Klassenuebersicht::Nimm)
        .function("haengeAn", &Klassenuebersicht::HaengeAn)
        .function("fuegeHinzu", &Klassenuebersicht::FuegeHinzu)
        .function("nichtLesbar", &Klassenuebersicht::NichtLesbar)
        .function("leere", &Klassenuebersicht::Leere)
        .function("liesWeiter", &Klassenuebersicht::LiesWeiter)
        .function("lesestand", &Klassenuebersicht::Lesestand)
        .function("zeige", &Klassenuebersicht::Zeige)
        .function("reihen", &Klassenuebersicht::Reihen)
        .function("csv", &Klassenuebersicht::Csv)
        .class_function("csvDateiname", &Klassenuebersicht::CsvDateiname)
        .class_function("zeitraeume", &Klassenuebersicht::Zeitraeume)
        .class_function("ersterZeitraum", &Klassenuebersicht::ErsterZeitraum);
}

} // namespace minurix

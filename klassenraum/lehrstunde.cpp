// SPDX-License-Identifier: GPL-3.0-or-later
#include "lehrstunde.h"

#include "jsontext.h"
#include "lernplattform/fortsetzung.h"
#include "uebung/uebungsplan.h"

#include <algorithm>

namespace minurix::klassenraum {

namespace {

// The number of lost exercises in a row at which a row asks for help.
constexpr int verlorenFuerHilfe = 3;
// Five minutes of play without a right answer; a gap this long between two reports is a pause,
// after which the count begins again, since the time counts only while the pupil plays.
constexpr std::int64_t ohneRichtigFuerHilfe = 5 * 60'000;

// Solved with a single verdict means right at the first attempt ('r'); solved after more verdicts
// is 's'. Unsolved is 'v' when lost and 'o' otherwise.
char Ausgang(const Urteilsfolge& folge) {
    if (folge.geloest) {
        return folge.urteile.size() == 1 ? 'r' : 's';
    }
    return folge.verloren ? 'v' : 'o';
}

// The kinds the plan has due; a plan that does not read back has none.
std::vector<Uebungsart> FaelligeArten(std::string_view planText) {
    std::vector<Uebungsart> arten;
    if (std::optional<Fortsetzung> gelesen = FortsetzungAus(planText)) {
        // The plan is built only to ask Faellig for each kind, in the order of the kinds' values
        // 0..anzahlUebungsarten-1.
        const Uebungsplan plan({}, std::move(gelesen->plan));
        for (std::size_t i = 0; i < anzahlUebungsarten; ++i) {
            if (const auto art = static_cast<Uebungsart>(i); plan.Faellig(art)) {
                arten.push_back(art);
            }
        }
    }
    return arten;
}

} // namespace

// Each pupil goes through Melde, so an id listed twice gives one row, carrying the later name.
Lehrstunde::Lehrstunde(const std::vector<Schueler>& schueler) {
    for (const Schueler& einer : schueler) {
        Melde(einer);
    }
}

// A pupil already present keeps her outcomes, help state and times; only the name is replaced.
void Lehrstunde::Melde(const Schueler& schueler) {
    const auto stelle = std::find_if(verlaeufe_.begin(), verlaeufe_.end(), [&](const Verlauf& v) {
        return v.zeile.schueler == schueler.id;
    });
    if (stelle != verlaeufe_.end()) {
        stelle->zeile.name = schueler.name;
        return;
    }
    Verlauf verlauf;
    verlauf.zeile.schueler = schueler.id;
    verlauf.zeile.name = schueler.name;
    verlaeufe_.push_back(std::move(verlauf));
}

void Lehrstunde::Entferne(std::int64_t schueler) {
    // The row and its whole history go. An id that is not present changes nothing.
    std::erase_if(verlaeufe_, [&](const Verlauf& v) { return v.zeile.schueler == schueler; });
}

void Lehrstunde::Nimm(std::int64_t schueler, const Urteilsfolge& folge, std::string_view plan,
                      std::int64_t zeitpunkt) {
    const auto stelle = std::find_if(verlaeufe_.begin(), verlaeufe_.end(), [&](const Verlauf& v) {
        return v.zeile.schueler == schueler;
    });
    if (stelle == verlaeufe_.end()) {
        return;
    }
    Verlauf& verlauf = *stelle;
    Schuelerzeile& zeile = verlauf.zeile;
    zeile.stufe = folge.stufeNachher;
    zeile.punkte = folge.punkteNachher;
    // Push, then drop the front when the row holds 9, so at most 8 remain, oldest first.
    zeile.letzte.push_back(Ausgang(folge));
    if (zeile.letzte.size() > letzteHoechstens) {
        zeile.letzte.erase(zeile.letzte.begin());
    }
    // Replaced on every report; a plan that does not read back leaves the row with no kinds due.
    zeile.faellig = FaelligeArten(plan);

    // An exercise left open neither breaks a run of lost ones nor adds to it.
    if (folge.geloest) {
        verlauf.verlorenInFolge = 0;
    } else if (folge.verloren) {
        ++verlauf.verlorenInFolge;
    }
    // There is no pause at a pupil's first report, because letzterBericht is still empty then.
    const bool pause =
        verlauf.letzterBericht && zeitpunkt - *verlauf.letzterBericht >= ohneRichtigFuerHilfe;
    // The clock starts over on a right answer, at the first report, or after a pause. Reports at
    // 0, 120000, 240000 and 360000 ms, none right, keep the start at 0, so at 360000 the gap is
    // 360000 ≥ 300000 and help is asked. A next report at 700000 follows a gap of 340000, so the
    // clock restarts there.
    if (folge.geloest || !verlauf.ohneRichtigSeit || pause) {
        verlauf.ohneRichtigSeit = zeitpunkt;
    }
    verlauf.letzterBericht = zeitpunkt;
    // A report also counts as contact for the online state.
    Kontakt(schueler, zeitpunkt);

    // Three lost in a row wins over the five-minute reason. A right answer resets both conditions,
    // so the help is cleared.
    if (verlauf.verlorenInFolge >= verlorenFuerHilfe) {
        zeile.hilfe = std::string(dreiVerlorenText);
    } else if (!folge.geloest && zeitpunkt - *verlauf.ohneRichtigSeit >= ohneRichtigFuerHilfe) {
        zeile.hilfe = std::string(fuenfMinutenText);
    } else {
        zeile.hilfe.reset();
    }
}

void Lehrstunde::Kontakt(std::int64_t schueler, std::int64_t zeitpunkt) {
    for (Verlauf& verlauf : verlaeufe_) {
        if (verlauf.zeile.schueler == schueler) {
            // The contact only moves forward: an earlier time than the one noted leaves it as it
            // is.
            verlauf.kontakt = std::max(verlauf.kontakt.value_or(zeitpunkt), zeitpunkt);
        }
    }
}

Schuelerzeile Lehrstunde::ZeileZu(const Verlauf& verlauf, std::int64_t jetzt) const {
    Schuelerzeile zeile = verlauf.zeile;
    // Online is worked out at read time against jetzt and is never stored in the row. A contact
    // exactly 60000 ms old already shows offline.
    zeile.online = verlauf.kontakt && jetzt - *verlauf.kontakt < onlineFenster;
    return zeile;
}

std::vector<Schuelerzeile> Lehrstunde::Zeilen(std::int64_t jetzt) const {
    std::vector<Schuelerzeile> zeilen;
    zeilen.reserve(verlaeufe_.size());
    for (const Verlauf& verlauf : verlaeufe_) {
        zeilen.push_back(ZeileZu(verlauf, jetzt));
    }
    return zeilen;
}

std::optional<Schuelerzeile> Lehrstunde::Zeile(std::int64_t schueler, std::int64_t jetzt) const {
    for (const Verlauf& verlauf : verlaeufe_) {
        if (verlauf.zeile.schueler == schueler) {
            return ZeileZu(verlauf, jetzt);
        }
    }
    return std::nullopt;
}

// The JSON is built by hand. Numbers are written with to_string, and every text goes through
// HaengeJsonTextAn so that it stays ASCII and escaped.
std::string ZeileAlsJson(const Schuelerzeile& zeile) {
    std::string text = "{\"schueler\":" + std::to_string(zeile.schueler) + ",\"name\":";
    HaengeJsonTextAn(text, zeile.name);
    text += ",\"online\":";
    text += zeile.online ? "true" : "false";
    text += ",\"stufe\":" + std::to_string(zeile.stufe);
    text += ",\"punkte\":" + std::to_string(zeile.punkte);
    text += ",\"letzte\":";
    // The outcomes are written as one string, so {'r','v','o'} gives "rvo".
    HaengeJsonTextAn(text, std::string_view(zeile.letzte.data(), zeile.letzte.size()));
    text += ",\"faellig\":[";
    for (std::size_t i = 0; i < zeile.faellig.size(); ++i) {
        // A comma goes before every kind but the first.
        text += i == 0 ? "" : ",";
        HaengeJsonTextAn(text, ArtWort(zeile.faellig[i]));
    }
    text += "],\"hilfe\":";
    if (zeile.hilfe) {
        HaengeJsonTextAn(text, *zeile.hilfe);
    } else {
        text += "null";
    }
    text += '}';
    return text;
}

std::string_view ArtInWorten(Uebungsart art) {
    return UebungsartName(art);
}

} // namespace minurix::klassenraum

// SPDX-License-Identifier: GPL-3.0-or-later
#include "uebungsplan.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace minurix {

namespace {

constexpr std::array alleArten{Uebungsart::Vorzeichenregel, Uebungsart::MinusNegativeZahl,
                               Uebungsart::PlusNegativeZahl, Uebungsart::Rechenreihenfolge};
static_assert(alleArten.size() == anzahlUebungsarten);

// A kind is secure again with 2 right first attempts among its last 3 practice exercises.
constexpr std::size_t bewertet = 3;
constexpr long sicherAb = 2;
// After 3 practice exercises in a row without a right first attempt the kind rests for 4.
constexpr int ohneErfolgBisZurRuhe = 3;
constexpr int ruhepause = 4;
// A lost exercise comes back as the third exercise after it.
constexpr int wiederkehr = 3;
// A kind that just became due is practised first in the next exercise but one.
constexpr int abstandNachFehler = 2;
// With a focus the teacher set, the third of every three exercises is ordinary.
constexpr int schwerpunktTakt = 3;

} // namespace

Uebungsplan::Uebungsplan(Uebungseinstellung einstellung, Planstand stand)
    : einstellung_(std::move(einstellung)) {
    if (einstellung_.nachFehlern) {
        stand_ = std::move(stand);
    }
}

bool Uebungsplan::Faellig(Uebungsart art) const {
    return StandVon(art).faelligSeit.has_value();
}

bool Uebungsplan::Ruht(Uebungsart art) const {
    return stand_.gestellt < StandVon(art).ruhtBis;
}

bool Uebungsplan::JeFaellig(Uebungsart art) const {
    return StandVon(art).jeFaellig;
}

bool Uebungsplan::ImSchwerpunkt(Uebungsart art) const {
    return std::find(einstellung_.schwerpunkt.begin(), einstellung_.schwerpunkt.end(), art) !=
           einstellung_.schwerpunkt.end();
}

// The kind whose turn it is: of the kinds that may be practised now, the one practised longest
// ago, and of those never practised the one due longest.
std::optional<Uebungsart> Uebungsplan::ArtFuer(std::int32_t stufe) const {
    std::optional<Uebungsart> gewaehlt;
    std::tuple<int, int> bester{};
    for (const Uebungsart art : alleArten) {
        const Planstand::Art& stand = StandVon(art);
        const bool faellig = stand.faelligSeit && stand.fruehestens <= stand_.gestellt;
        if (!(faellig || ImSchwerpunkt(art)) || Ruht(art) || !KannUeben(stufe, art)) {
            continue;
        }
        const std::tuple rang{stand.zuletztGeuebt, stand.faelligSeit.value_or(stand_.gestellt)};
        if (!gewaehlt || rang < bester) {
            gewaehlt = art;
            bester = rang;
        }
    }
    return gewaehlt;
}

Vorhaben Uebungsplan::Naechstes(std::int32_t stufe, std::int32_t letztesErgebnis) const {
    for (const Planstand::Wartend& offen : stand_.wiederholungen) {
        if (offen.ab <= stand_.gestellt && offen.wert != letztesErgebnis) {
            return {Anlass::Wiederholung, {}, offen.aufgabe, offen.wert};
        }
    }
    const bool uebungsplatz = einstellung_.schwerpunkt.empty()
                                  ? !stand_.letzteGeuebt
                                  : stand_.gestellt % schwerpunktTakt != schwerpunktTakt - 1;
    if (uebungsplatz) {
        if (const std::optional<Uebungsart> art = ArtFuer(stufe)) {
            return {Anlass::Uebung, *art, {}, 0};
        }
    }
    return {};
}

void Uebungsplan::Gestellt(const Vorhaben& gestellt) {
    if (gestellt.anlass == Anlass::Wiederholung) {
        // The first that may come back now and differs from the previous value, as Naechstes
        // chose it.
        const auto offen =
            std::find_if(stand_.wiederholungen.begin(), stand_.wiederholungen.end(),
                         [&](const Planstand::Wartend& o) {
                             return o.ab <= stand_.gestellt && o.wert == gestellt.wert;
                         });
        stand_.wiederholungen.erase(offen);
    }
    // What could have come back now waits a turn.
    for (Planstand::Wartend& offen : stand_.wiederholungen) {
        offen.ab = std::max(offen.ab, stand_.gestellt + 1);
    }
    if (gestellt.anlass == Anlass::Uebung) {
        StandVon(gestellt.art).zuletztGeuebt = stand_.gestellt;
    }
    aktuell_ = gestellt;
    stand_.letzteGeuebt = gestellt.anlass == Anlass::Uebung;
    ersterVersuchOffen_ = true;
    ++stand_.gestellt;
}

void Uebungsplan::ErsterVersuch(bool richtig) {
    if (!std::exchange(ersterVersuchOffen_, false) || aktuell_.anlass != Anlass::Uebung) {
        return;
    }
    Planstand::Art& stand = StandVon(aktuell_.art);
    if (!stand.faelligSeit) {
        // Practised by the teacher's focus alone: there is nothing to make secure.
        return;
    }
    stand.zuletzt.push_back(richtig);
    if (stand.zuletzt.size() > bewertet) {
        stand.zuletzt.erase(stand.zuletzt.begin());
    }
    stand.ohneErfolg = richtig ? 0 : stand.ohneErfolg + 1;
    if (std::count(stand.zuletzt.begin(), stand.zuletzt.end(), true) >= sicherAb) {
        stand.faelligSeit.reset();
    } else if (stand.ohneErfolg >= ohneErfolgBisZurRuhe) {
        stand.ohneErfolg = 0;
        stand.ruhtBis = stand_.gestellt + ruhepause;
    }
}

void Uebungsplan::FehlerGemacht(Uebungsart art) {
    if (!einstellung_.nachFehlern) {
        return;
    }
    Planstand::Art& stand = StandVon(art);
    if (stand.faelligSeit) {
        return;
    }
    const int diese = stand_.gestellt - 1;
    stand.faelligSeit = diese;
    stand.fruehestens = diese + abstandNachFehler;
    stand.zuletzt.clear();
    stand.ohneErfolg = 0;
    stand.jeFaellig = true;
}

void Uebungsplan::Verloren(const Aufgabe& aufgabe, std::int32_t wert) {
    // A lost exercise comes back once: lost again, it stays lost.
    if (!einstellung_.nachFehlern || aktuell_.anlass == Anlass::Wiederholung) {
        return;
    }
    stand_.wiederholungen.push_back({aufgabe, wert, stand_.gestellt - 1 + wiederkehr});
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lernbericht.h"

#include "lernhilfe/uebungsart.h"
#include "spiel/spielleitung.h"
#include "zeichen.h"
#include "zeitformat.h"

#include <numeric>
#include <utility>

namespace minurix {

namespace {

// A text element of an interaction holds at most 255 characters.
constexpr std::size_t laengsteAntwort = 255;

// The highest level, 5, is the victory and scores 100.
constexpr std::int32_t punkteJeStufe = 20;

// Due now gives incomplete; otherwise a kind that was due once has passed, and one never due is
// not attempted.
std::string_view LernzielStatus(const Uebungsplan& plan, Uebungsart art) {
    if (plan.Faellig(art)) {
        return "incomplete";
    }
    return plan.JeFaellig(art) ? "passed" : "not attempted";
}

// The correct answers summed over all attempt counts; its growth across one check is how
// NachPruefung tells a right answer.
std::int32_t Geloest(const Spielbilanz& bilanz) {
    return std::accumulate(bilanz.richtigImVersuch.begin(), bilanz.richtigImVersuch.end(), 0);
}

} // namespace

// Goes character by character as ErstesZeichen reads them: an unreadable byte becomes ? and is
// skipped alone, an unprintable character becomes ? as a whole; the cap of 255 counts characters,
// not bytes.
std::string DruckbareAntwort(std::string_view getippt) {
    std::string text;
    std::size_t zeichen = 0;
    while (!getippt.empty() && zeichen < laengsteAntwort) {
        const auto [code, laenge] = ErstesZeichen(getippt);
        if (laenge == 0 || !Druckbar(code)) {
            text += '?';
            getippt.remove_prefix(laenge == 0 ? 1 : laenge);
        } else {
            text += getippt.substr(0, laenge);
            getippt.remove_prefix(laenge);
        }
        ++zeichen;
    }
    return text;
}

// Without a text the plan and lesson number keep their defaults; an unreadable text leaves them
// too but sets verworfen_.
Lernbericht::Lernbericht(std::optional<std::string_view> fortsetzung, std::int64_t jetzt)
    : beginn_(jetzt), letzterSchritt_(jetzt) {
    if (!fortsetzung) {
        return;
    }
    if (std::optional<Fortsetzung> gelesen = FortsetzungAus(*fortsetzung)) {
        // The lesson after the one that wrote it; the bound of the count is never reached.
        sitzung_ = gelesen->sitzung + 1;
        plan_ = std::move(gelesen->plan);
    } else {
        verworfen_ = true;
    }
}

void Lernbericht::Gestellt(std::int64_t jetzt) {
    letzterSchritt_ = jetzt;
}

// Must run before the game checks the answer, since NachPruefung compares against what is noted
// here.
void Lernbericht::VorPruefung(const Spielleitung& spiel) {
    nahmAntwort_ = spiel.NimmtAntwort();
    versuchVorher_ = spiel.Stand().versuch;
    geloestVorher_ = Geloest(spiel.Bilanz());
}

std::optional<Lernbericht::Pruefbericht> Lernbericht::NachPruefung(const Spielleitung& spiel,
                                                                   std::string_view getippt,
                                                                   std::int64_t jetzt,
                                                                   std::int32_t uhrzeit) {
    // Clears the flag, so one VorPruefung yields at most one report, and none when the game was
    // not taking an answer.
    if (!std::exchange(nahmAntwort_, false)) {
        return std::nullopt;
    }
    const bool richtig = Geloest(spiel.Bilanz()) > geloestVorher_;
    // Builds an id such as s2-a7-v1 from the lesson, the exercises posted and the attempt before
    // the check.
    std::string id = "s";
    for (const auto& [teil, zahl] : {std::pair{"", sitzung_},
                                     {"-a", spiel.Bilanz().gestellt},
                                     {"-v", std::int32_t{versuchVorher_}}}) {
        id += teil;
        id += std::to_string(zahl);
    }
    // The last member is set when the game takes no further answer after this one.
    Pruefbericht bericht{
        {
            std::move(id),
            "numeric",
            DruckbareAntwort(getippt),
            std::to_string(spiel.Wert()),
            richtig ? "correct" : "wrong",
            Zeitspanne(jetzt - letzterSchritt_, true),
            Uhrzeit(uhrzeit),
        },
        !spiel.NimmtAntwort(),
    };
    // The next response time is measured from this report.
    letzterSchritt_ = jetzt;
    return bericht;
}

Zwischenstand Lernbericht::Stand(const Spielleitung& spiel, bool beendet,
                                 std::int64_t jetzt) const {
    Zwischenstand stand;
    for (std::size_t i = 0; i < anzahlUebungsarten; ++i) {
        const auto art = static_cast<Uebungsart>(i);
        stand.lernziele.at(i) = {std::string(Optionswort(art)),
                                 std::string(LernzielStatus(spiel.Plan(), art))};
    }
    const Spielbilanz& bilanz = spiel.Bilanz();
    // Five levels at 20 each, e.g. a highest level of 3 scores 60.
    stand.punktzahl = bilanz.hoechsteStufe * punkteJeStufe;
    stand.status = !beendet ? "incomplete" : bilanz.gewonnen ? "passed" : "completed";
    stand.sitzungsdauer = Zeitspanne(jetzt - beginn_, false);
    // Written with this lesson's number, which the next lesson reads back and adds one to.
    stand.fortsetzung = FortsetzungAlsText({sitzung_, spiel.Plan().Stand()});
    return stand;
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/aufgabe.h"
#include "lernhilfe/uebungsart.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace minurix {

// Why an exercise is posed.
enum class Anlass : std::uint8_t {
    Gewoehnlich,  // drawn as every exercise is drawn
    Uebung,       // drawn so that it practises a kind of mistake
    Wiederholung, // a lost exercise, posed again as it was
};

// What the next exercise is to be.
struct Vorhaben {
    Anlass anlass = Anlass::Gewoehnlich;
    Uebungsart art = Uebungsart::Vorzeichenregel; // the kind an Uebung practises
    Aufgabe aufgabe;                              // the exercise a Wiederholung poses again
    std::int32_t wert = 0;                        // and its value
};

struct Uebungseinstellung {
    // Practice of the kinds the pupil's mistakes show, and lost exercises posed again.
    bool nachFehlern = true;
    // The teacher's focus: two of every three exercises practise these kinds, taking turns.
    std::vector<Uebungsart> schwerpunkt;
};

// Where the practice stands, as one game leaves it and the next game of the same pupil may take
// it up: each kind, the lost exercises still to come back, and how many exercises were posed.
// Exercises are counted from 0 in the order they are posed, over all the games it went through.
struct Planstand {
    struct Art {
        std::optional<int> faelligSeit; // the exercise whose mistake made it due; empty: secure
        int fruehestens = 0;            // the first exercise that may practise it
        int zuletztGeuebt = -1;         // the last exercise that practised it
        std::vector<bool> zuletzt;      // its last practice exercises, at most 3: right at the 1st
        int ohneErfolg = 0;             // practice exercises in a row without a right first attempt
        int ruhtBis = 0;                // resting for the exercises before this one
        bool jeFaellig = false;
        friend bool operator==(const Art&, const Art&) = default;
    };
    struct Wartend {
        Aufgabe aufgabe;
        std::int32_t wert = 0;
        int ab = 0; // the first exercise it may come back as
    };
    std::array<Art, anzahlUebungsarten> arten{}; // indexed by Uebungsart
    std::vector<Wartend> wiederholungen;         // in the order they were lost
    int gestellt = 0;                            // the number of the next exercise
    bool letzteGeuebt = false;                   // the last exercise posed practised a kind
};

// The plan of practice within one game: which kinds of mistake are due, when a practice
// exercise comes and of which kind, when a kind is secure again or rests, and when a lost
// exercise comes back. Exercises are counted from 0 in the order they are posed.
//
// After a mistake its kind is due, and practised first in the next exercise but one; while kinds
// are due at most every second exercise practises one, the kinds taking turns, the longest due
// first. A kind is secure again once 2 of its last 3 practice exercises were right at the first
// attempt; after 3 of them in a row without, it rests for 4 exercises. A lost exercise comes back
// once, as the third exercise after it, before any practice exercise; where its value is the
// previous exercise's, it waits one turn.
class Uebungsplan {
public:
    // Goes on from where an earlier game left the practice; without practice after mistakes the
    // plan begins afresh, since what it carries is the mistakes' practice.
    explicit Uebungsplan(Uebungseinstellung einstellung = {}, Planstand stand = {});

    // What the next exercise is to be at this level, after an exercise of value letztesErgebnis.
    // A kind the level cannot pose is left out while the level lacks its operators.
    [[nodiscard]] Vorhaben Naechstes(std::int32_t stufe, std::int32_t letztesErgebnis) const;

    // The next exercise is posed as this: as Naechstes planned it, or ordinary where no practice
    // exercise of the kind could be drawn, which leaves the kind due.
    void Gestellt(const Vorhaben& gestellt);

    // The first check of the exercise on the board was right or not.
    void ErsterVersuch(bool richtig);

    // A wrong answer that this kind of mistake explains, the third attempt's too.
    void FehlerGemacht(Uebungsart art);

    // The exercise on the board is lost.
    void Verloren(const Aufgabe& aufgabe, std::int32_t wert);

    [[nodiscard]] const Uebungseinstellung& Einstellung() const { return einstellung_; }
    [[nodiscard]] bool Faellig(Uebungsart art) const;
    [[nodiscard]] bool Ruht(Uebungsart art) const;
    // Whether the kind was ever due in this game or in those it goes on from.
    [[nodiscard]] bool JeFaellig(Uebungsart art) const;
    // Where the practice stands now, for the next game.
    [[nodiscard]] const Planstand& Stand() const { return stand_; }

private:
    [[nodiscard]] Planstand::Art& StandVon(Uebungsart art) {
        return stand_.arten.at(static_cast<std::size_t>(art));
    }
    [[nodiscard]] const Planstand::Art& StandVon(Uebungsart art) const {
        return stand_.arten.at(static_cast<std::size_t>(art));
    }
    [[nodiscard]] bool ImSchwerpunkt(Uebungsart art) const;
    [[nodiscard]] std::optional<Uebungsart> ArtFuer(std::int32_t stufe) const;

    Uebungseinstellung einstellung_;
    Planstand stand_;
    // The exercise on the board, once posed: why, and whether its first check is still to come.
    Vorhaben aktuell_;
    bool ersterVersuchOffen_ = false;
};

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fortsetzung.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace minurix {

class Spielleitung;

// What a game reports to a learning platform of the SCORM 1.2 kind, as the element values it
// sets there. The platform knows who the pupil is: nothing here names the pupil.

// One attempt at an exercise.
struct Interaktion {
    std::string id;      // "s2-a7-v3": lesson 2, its 7th exercise, the 3rd attempt
    std::string type;    // "numeric"
    std::string antwort; // the text typed, made printable, at most 255 characters
    std::string muster;  // the exercise's value
    std::string result;  // "correct" or "wrong"
    std::string latency; // from the exercise posed or the last attempt to this one
    std::string time;    // the time of day of this attempt
};

// A kind of practice: named by its word of the link, "passed" while secure, "incomplete" while
// due, "not attempted" where it never became due.
struct Lernziel {
    std::string id;
    std::string status;
};

// Where the lesson stands at a commit.
struct Zwischenstand {
    std::array<Lernziel, anzahlUebungsarten> lernziele;
    std::int32_t punktzahl = 0; // 0..100: the highest level reached times 20
    // "incomplete" while the game runs, "passed" for a victory, "completed" for any other end;
    // never "failed", since the game is a drill.
    std::string status;
    std::string sitzungsdauer; // "HH:MM:SS"
    std::string fortsetzung;   // the suspend data
};

// The typed text as the platform takes it: every character that is not printable (controls,
// invisible format characters, a byte that is no UTF-8) becomes "?", and the text is cut after
// 255 characters.
[[nodiscard]] std::string DruckbareAntwort(std::string_view getippt);

// The sentence the page shows once where the platform refused a call.
inline constexpr std::string_view plattformFehlerText =
    "Die Lernplattform hat das Ergebnis nicht angenommen. Du kannst trotzdem weiterspielen; "
    "sag bitte deiner Lehrerin oder deinem Lehrer Bescheid.";

// The sentence the page shows where the practice kept by the platform could not be read.
inline constexpr std::string_view fortsetzungFehlerText =
    "Dein Übungsstand aus der letzten Stunde ließ sich nicht lesen. Die Übung beginnt neu.";

// The lesson a game plays in a learning platform, from the suspend data of the last one when the
// platform resumes it (nullopt: a first lesson). Times are handed in by the page: milliseconds of
// a clock that only runs forwards, and the local time of day in seconds since midnight.
class Lernbericht {
public:
    // What the platform kept: empty for a first lesson.
    explicit Lernbericht(std::optional<std::string_view> fortsetzung, std::int64_t jetzt);

    // The plan the game goes on from, and whether the kept text had to be passed over.
    [[nodiscard]] const Planstand& Plan() const { return plan_; }
    [[nodiscard]] bool FortsetzungVerworfen() const { return verworfen_; }

    // An exercise was posed at the moment jetzt.
    void Gestellt(std::int64_t jetzt);

    // A check of the typed text is about to be made.
    void VorPruefung(const Spielleitung& spiel);
    // The check is made: the attempt it was, where the game took it, and whether it ended the
    // exercise, when a commit is due.
    struct Pruefbericht {
        Interaktion interaktion;
        bool aufgabeVorbei = false;
    };
    [[nodiscard]] std::optional<Pruefbericht> NachPruefung(const Spielleitung& spiel,
                                                           std::string_view getippt,
                                                           std::int64_t jetzt,
                                                           std::int32_t uhrzeit);

    // The lesson as the game stands at the moment jetzt.
    [[nodiscard]] Zwischenstand Stand(const Spielleitung& spiel, bool beendet,
                                      std::int64_t jetzt) const;

private:
    std::int32_t sitzung_ = 1;
    Planstand plan_;
    bool verworfen_ = false;
    std::int64_t beginn_;
    std::int64_t letzterSchritt_; // the exercise posed or the last attempt
    // As the game stood before the check: whether it took an answer, the attempt, the exercises
    // solved.
    bool nahmAntwort_ = false;
    std::uint8_t versuchVorher_ = 1;
    std::int32_t geloestVorher_ = 0;
};

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/aufgabe.h"
#include "engine/generierung.h"
#include "lernhilfe/loesungsweg.h"
#include "lernhilfe/tipp.h"
#include "scoring/spielbilanz.h"
#include "scoring/spielstand.h"
#include "uebung/uebungsplan.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

namespace minurix {

class Zufallsquelle;

// What one check comes to, everything the window shows of it and a screen reader says.
struct Pruefung {
    Urteil urteil = Urteil::Richtig;
    std::int32_t richtigerWert = 0;
    std::uint8_t versuch = 1; // 1..3, the attempt the pupil is at now: the next after a retry
    // After a wrong answer that leaves another attempt and that a typical mistake explains.
    std::optional<Tipp> tipp;
    std::int32_t stufeVorher = 1; // 1..5
    std::int32_t stufe = 1;       // 1..5
    std::int32_t punkte = 0;
    bool gewonnen = false;
    // Once the exercise is over, solved or lost; never while its answer is still to be found.
    std::optional<Loesungsweg> weg;
};

// The typical mistake behind an answer judged wrong, as the game finds it for its hint and its
// practice; an answer that is no number says nothing of one, nor does a right one.
[[nodiscard]] std::optional<Tipp> FehlerDerAntwort(const Aufgabe& aufgabe, std::string_view antwort,
                                                   Urteil urteil);

// The game without its window: the exercise on the board, the score, the value of the last
// exercise and the tally for the record. It decides what a new exercise and a check come to;
// the window asks it and shows the answer. One lives for the run of the program.
class Spielleitung {
public:
    // zufall is the program's one random source and must outlive the game. The game starts at
    // startStufe, 1..4, and practises as uebung says, going on from the practice of an earlier
    // game where one is given.
    explicit Spielleitung(Zufallsquelle& zufall, std::int32_t startStufe = 1,
                          Uebungseinstellung uebung = {}, Planstand fortsetzung = {});
    Spielleitung(const Spielleitung&) = delete;
    Spielleitung& operator=(const Spielleitung&) = delete;

    // The game start: the points of the start level, the first exercise's value barred from 2,
    // the random source seeded from the clock.
    void Beginne();

    // A new exercise begins: the attempt back at 1, the way of the last one gone. Only between
    // exercises, never once the game is won; ErzeugeAufgabe follows at once.
    void BeginneAufgabe();

    // Draws the exercise that BeginneAufgabe began, as the practice plan has it: ordinary, one
    // that practises a kind of mistake, or a lost one again. proDurchlauf runs after every pass
    // of the generation, when the exercise of that pass stands in AktuelleAufgabe().
    const NeueAufgabeErgebnis& ErzeugeAufgabe(const std::function<void()>& proDurchlauf);

    // Whether an exercise is open for an answer: posed, its generation over, not yet solved or
    // lost.
    [[nodiscard]] bool NimmtAntwort() const { return phase_ == Phase::Offen; }

    // Judges the typed answer (UTF-8) to the open exercise.
    [[nodiscard]] Pruefung Pruefe(std::string_view antwort);

    // The way to the value of the exercise on the board, once it is over.
    [[nodiscard]] const std::optional<Loesungsweg>& Weg() const { return weg_; }

    [[nodiscard]] const Aufgabe& AktuelleAufgabe() const { return aufgabe_; }
    // The value of the exercise on the board, once it is drawn.
    [[nodiscard]] std::int32_t Wert() const { return neu_.wert; }
    // Why the exercise on the board was posed, once it is drawn.
    [[nodiscard]] const Vorhaben& AktuellesVorhaben() const { return vorhaben_; }
    [[nodiscard]] const Spielstand& Stand() const { return stand_; }
    // The practice plan as the last step left it.
    [[nodiscard]] const Uebungsplan& Plan() const { return plan_; }
    // What the game has come to so far, for its record.
    [[nodiscard]] const Spielbilanz& Bilanz() const { return bilanz_; }
    // The tally as the last finished step left it, whole: for the end of the game, which may
    // come on another thread while this one is inside a step.
    [[nodiscard]] Spielbilanz VeroeffentlichteBilanz() const;

private:
    void Veroeffentliche();
    void ZaehleUebung(std::uint8_t versuchVorher, Urteil urteil, std::optional<Tipp> fehler);

    enum class Phase : std::uint8_t {
        Zwischen, // before the first exercise, or the last one is over
        Begonnen,
        Erzeugung, // a generation runs and lets events in between its passes
        Offen,
        Gewonnen,
    };

    Zufallsquelle& zufall_;
    std::int32_t startStufe_; // 1..4
    Phase phase_ = Phase::Zwischen;
    Aufgabe aufgabe_;
    Spielstand stand_;
    std::int32_t letztesErgebnis_ = 2;
    NeueAufgabeErgebnis neu_;
    Spielbilanz bilanz_;
    std::optional<Loesungsweg> weg_;
    Uebungsplan plan_;
    Vorhaben vorhaben_;
    mutable std::mutex veroeffentlichung_;
    Spielbilanz veroeffentlicht_;
};

} // namespace minurix

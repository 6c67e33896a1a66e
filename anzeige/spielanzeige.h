// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anzeige.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace minurix {

class Spielleitung;

// What the screen shows of the game, decided once for every face. It takes the pupil's steps,
// hands them to the game and answers each with everything the screen is to show after it. A step
// that the screen does not offer now (a check while no exercise is open, a new exercise while
// "neue Aufgabe" is disabled) changes nothing and comes back without anything to do.
class Spielanzeige {
public:
    // spiel must outlive the display; the display takes all of the game's steps.
    explicit Spielanzeige(Spielleitung& spiel);
    Spielanzeige(const Spielanzeige&) = delete;
    Spielanzeige& operator=(const Spielanzeige&) = delete;

    // The game starts as the window first shows: the explanation over the play area, the focus
    // on "neue Aufgabe".
    const Anzeige& Beginne();

    // "neue Aufgabe", or Enter where it answers: what shows before the exercise is drawn (the
    // memo hidden, the buttons switched, the field emptied to "?" and focused). ErzeugeAufgabe
    // must follow at once; where this step was not offered, it does nothing either.
    const Anzeige& BeginneAufgabe();

    // Draws the exercise begun; proDurchlauf runs after every pass of the generation with the tree
    // of that pass's exercise, and may let the face's events in, whose steps then answer as the
    // screen stands in between. Then the numbers, signs and term of the exercise drawn.
    const Anzeige& ErzeugeAufgabe(const std::function<void(const Baumbild&)>& proDurchlauf);

    // "Prüfen", or Enter where it answers, with the answer field's text (UTF-8).
    const Anzeige& Pruefe(std::string_view antwort);

    // "Erklärung", or a click on the memo: shows the memo if it is hidden, hides it if it shows.
    const Anzeige& SchalteErklaerung();

    // A click on the tree, or Alt+W: shows the way to the value once the exercise is over, or
    // hides it again.
    const Anzeige& SchalteWeg();

    // "Ende".
    const Anzeige& Beende();

    // The screen as the last step left it, with what that step does besides.
    [[nodiscard]] const Anzeige& Aktuell() const { return anzeige_; }

private:
    // Starts a step: what the last step did besides is done.
    void NeuerSchritt();
    // Ends a step: the Enter rule and the focus rule applied to the screen as it now stands.
    const Anzeige& Abgeschlossen();
    void ZeigeStand(std::int32_t punkte, std::int32_t stufe);
    void ZeigeBaumueberschrift(std::string text);
    void ZeichneBaum();

    Spielleitung& spiel_;
    Anzeige anzeige_;
    bool begonnen_ = false;      // BeginneAufgabe has run, ErzeugeAufgabe is still to come
    bool wegGezeigt_ = false;    // the way of the exercise that is over shows beside the tree
    std::optional<Knoten> ring_; // the node of the hint after the last check
};

} // namespace minurix

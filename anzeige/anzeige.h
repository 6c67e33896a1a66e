// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "baumbild.h"

#include <cstdint>
#include <string>

namespace minurix {

// The buttons of the button panel, in the order they were created; that order breaks the tie
// where several carry the default mark.
enum class Knopf : std::uint8_t {
    Keiner, // no button
    AufgabeB,
    EndeB,
    CheckB,
    DokuB,
};

// Where the focus goes. The game never sends it to "Ende", whose Enter would end the game.
enum class Fokus : std::uint8_t {
    Bleibt, // where it is
    AufgabeB,
    ErgebnisE,
};

struct Knopfstand {
    bool aktiv = true;     // enabled
    bool markiert = false; // carries the default mark; once given, a mark stays
};

// Everything the window shows after a step of play, decided by the game: a face sets its controls
// from it and decides nothing itself. The fields are named after the controls. Texts are UTF-8;
// in a caption a carriage return starts a new line. The fields up to the tree are the state to
// show, whole after every step; the last group says what this one step does besides, and is
// empty after a step that changed nothing.
struct Anzeige {
    Knopfstand aufgabeB; // "neue Aufgabe"
    Knopfstand endeB;    // always enabled
    Knopfstand checkB;   // "Prüfen"
    Knopfstand dokuB;    // "Erklärung", always enabled
    // The button that answers Enter while the focus is on no button and outside the memo, which
    // keeps Enter for a new line. A focused enabled button answers Enter itself (EnterZiel).
    Knopf enterZiel = Knopf::AufgabeB;
    // Where the focus goes when the face hides or disables the control that has it: "neue
    // Aufgabe" where it answers Enter, otherwise the answer field; never "Ende".
    Fokus ersatzfokus = Fokus::AufgabeB;

    bool dokuMSichtbar = true;   // the explanation memo lies over the play area
    bool korrPSichtbar = false;  // the right value covers the answer field
    bool superPSichtbar = false; // the victory panel lies over the play area

    std::string aL = "a"; // the numbers, as the term writes them: "3", " (-7) "
    std::string bL = "b";
    std::string cL = "c";
    std::string dL = "d";
    std::string rz1L; // the operator signs, one character each: "+", U+2013, U+2022, ":"
    std::string rz2L;
    std::string rz3L;
    // The signs and the term as a screen reader is to say them, each the label's accessible
    // description: "minus", "(-7) minus [ 4 plus (-3) ]". Empty before the first exercise.
    std::string rz1Gesprochen;
    std::string rz2Gesprochen;
    std::string rz3Gesprochen;
    std::string termGesprochen;
    std::string termL = "Term";
    std::string korrP = "!"; // the right value in decimal once an exercise is posed
    std::string versuchL = "x. Versuch";
    std::string commentL; // the verdict of the last check, empty while an exercise is open
    // The verdict's background: green after a right answer, red after a wrong one; it keeps the
    // colour of the last check. Until the first check the label has its panel's colour.
    bool commentLGefaerbt = false;
    Farbe commentLFarbe;
    std::string punkteL = "0"; // the points in decimal; they stay as they were when the game is won
    std::string levelL = "1";  // the level, 1..5, likewise
    // The tree's caption: "Termbaum", a hint's rule, or why the exercise was posed. "Termbaum"
    // stands at the top of the label, any other caption at its bottom edge.
    std::string baumL = "Termbaum";
    bool baumLUnten = false;
    std::string superL = "SuperL"; // the victory text once the game is won
    std::string versionL = "v. 1.4 - xi / mmii";

    bool ergebnisENurLesen = false; // the answer field takes no typing
    // The answer field's accessible description: the last verdict on one line, empty while the
    // exercise has not been checked.
    std::string ergebnisEBeschreibung;

    Baumbild baum;

    // What this step does besides: the answer field's new text where ergebnisESetzen (a face
    // leaves the typed text alone otherwise); where the focus goes; whether the field's whole
    // text is then selected, so that typing replaces it; the notification a screen reader is to
    // speak, once, wherever the focus is (empty: nothing to say); and after "Ende", that the face
    // closes.
    bool ergebnisESetzen = false;
    std::string ergebnisE;
    Fokus fokus = Fokus::Bleibt;
    bool ergebnisEAuswaehlen = false;
    std::string ansage;
    bool beendet = false;
};

// The Enter rule: the focused button answers Enter itself where it is enabled; otherwise the first
// enabled button, in creation order, that carries the default mark. fokus is the button that has
// the focus, Keiner where the focus is on no button. Keiner where no button answers.
[[nodiscard]] Knopf EnterZiel(const Anzeige& anzeige, Knopf fokus);

} // namespace minurix

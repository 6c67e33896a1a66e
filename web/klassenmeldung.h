// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "klassenraum/aufgabenbericht.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace minurix {

class Spielleitung;

// What a page of a class reports to the class server of each exercise, as the game played it:
// the exercise as posed, with the level, the points and why it came, every attempt taken with
// its typed text and time, and the practice plan after it. The server judges it again itself.
class Klassenmeldung {
public:
    // An exercise was posed at the moment jetzt (ms of the page's clock that only runs
    // forwards); beginn is the local time of day with its offset, in ISO 8601.
    void Gestellt(const Spielleitung& spiel, std::int64_t jetzt, std::string beginn);

    // The game took an attempt at the open exercise, at the moment jetzt.
    void Versuch(std::string_view getippt, std::int64_t jetzt);

    // The exercise is over, or the game ends with it open: its report is ready, with the plan
    // as it stands now. An exercise without an attempt makes none.
    void Vorbei(std::string plan);

    // The oldest ready report, under the event's id that the page drew; nullopt where none is.
    [[nodiscard]] std::optional<std::string> Naechste(std::string id);

private:
    std::optional<klassenraum::Aufgabenbericht> offen_;
    std::int64_t gestellt_ = 0;
    // The page takes them after every step, so no more than one or two wait here.
    std::deque<klassenraum::Aufgabenbericht> fertig_;
};

} // namespace minurix

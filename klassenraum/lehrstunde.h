// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "berichtpruefung.h"
#include "lernhilfe/uebungsart.h"
#include "speicher.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace minurix::klassenraum {

// The reasons a row asks for the teacher's help.
inline constexpr std::string_view dreiVerlorenText = "drei Aufgaben in Folge verloren";
inline constexpr std::string_view fuenfMinutenText =
    "seit f\u00fcnf Minuten keine richtige Antwort";

// A contact within this many ms shows the pupil online.
inline constexpr std::int64_t onlineFenster = 60'000;
// A row keeps this many outcomes.
inline constexpr std::size_t letzteHoechstens = 8;

// One pupil's row in the teacher's live view.
struct Schuelerzeile {
    std::int64_t schueler = 0;
    std::string name;
    bool online = false; // a contact within the last 60 s
    std::int32_t stufe = 1, punkte = 0;
    std::vector<char> letzte;         // last up to 8 outcomes, oldest first: 'r' right at the first
                                      // attempt, 's' right later, 'v' lost, 'o' open
    std::vector<Uebungsart> faellig;  // the kinds due now, from the plan
    std::optional<std::string> hilfe; // dreiVerlorenText or fuenfMinutenText

    friend bool operator==(const Schuelerzeile&, const Schuelerzeile&) = default;
};

// A class's rows in memory, fed with every accepted report as it comes and, at the server's
// start, with the stored ones in the order they were received, so that a restart shows the same.
// Times are ms of the server's clock.
//
// A row asks for help after three exercises lost in a row, where one left open neither breaks
// the run nor adds to it; or after five minutes of play without a right answer, from the last
// right answer or the first report to the latest one. The time counts only while the pupil
// plays: a gap of five minutes or more between two reports is a pause, and the count begins
// again after it. A right answer ends either.
class Lehrstunde {
public:
    explicit Lehrstunde(const std::vector<Schueler>& schueler = {});

    // A pupil joins the class, or is renamed; rows are in the order pupils joined.
    void Melde(const Schueler& schueler);
    void Entferne(std::int64_t schueler);

    // An accepted report of the pupil, with the plan it carried. Reports of a pupil not in the
    // class change nothing.
    void Nimm(std::int64_t schueler, const Urteilsfolge& folge, std::string_view plan,
              std::int64_t zeitpunkt);
    // Any request of the pupil's device.
    void Kontakt(std::int64_t schueler, std::int64_t zeitpunkt);

    [[nodiscard]] std::vector<Schuelerzeile> Zeilen(std::int64_t jetzt) const;
    [[nodiscard]] std::optional<Schuelerzeile> Zeile(std::int64_t schueler,
                                                     std::int64_t jetzt) const;

private:
    struct Verlauf {
        Schuelerzeile zeile;
        std::optional<std::int64_t> kontakt;
        std::optional<std::int64_t> letzterBericht;
        std::optional<std::int64_t> ohneRichtigSeit; // the play without a right answer began
        int verlorenInFolge = 0;                     // lost since the last right answer
    };
    [[nodiscard]] Schuelerzeile ZeileZu(const Verlauf& verlauf, std::int64_t jetzt) const;

    std::vector<Verlauf> verlaeufe_;
};

// The row as one JSON object for the live stream, ASCII with \u escapes: the fields of the row
// by their names, the outcomes as one text ("rsvo"), the kinds due by the report's words, and
// hilfe null where no help is asked for.
[[nodiscard]] std::string ZeileAlsJson(const Schuelerzeile& zeile);

// The kind in the words the game's caption uses (UTF-8), for the page.
[[nodiscard]] std::string_view ArtInWorten(Uebungsart art);

} // namespace minurix::klassenraum

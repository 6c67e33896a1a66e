// SPDX-License-Identifier: GPL-3.0-or-later
#include "klasse.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace minurix {

namespace {

// Two lines are one record when they say the same: every field that this version writes of a
// game, and whether the line had the practice's columns. The games are compared field by field
// as read, which tells the same as the lines written anew by this version would, at a small
// part of the cost; the line's bytes as read would not do, since the same record may be quoted
// differently or carry a later version's further fields.
class Gesehen {
public:
    explicit Gesehen(const std::vector<Spiel>& spiele)
        : stellen_(spiele.size(), Streuung{spiele}, Gleich{spiele}) {}

    // Whether the game at this place of spiele is the first of its record.
    bool Neu(std::size_t stelle) { return stellen_.insert(stelle).second; }

private:
    // The fields that tell one class's games apart well enough to spread them; the rest are
    // compared where these agree.
    struct Streuung {
        const std::vector<Spiel>& spiele;
        std::size_t operator()(std::size_t stelle) const {
            const Spiel& spiel = spiele[stelle];
            std::size_t wert = std::hash<std::string_view>{}(spiel.umstaende.anmeldename);
            for (const std::int64_t feld :
                 {spiel.umstaende.beginn.sekunden, spiel.umstaende.ende.sekunden,
                  std::int64_t{spiel.bilanz.gestellt}, std::int64_t{spiel.bilanz.punkte}}) {
                wert = wert * 1000003U ^ std::hash<std::int64_t>{}(feld);
            }
            return wert;
        }
    };
    struct Gleich {
        const std::vector<Spiel>& spiele;
        bool operator()(std::size_t links, std::size_t rechts) const {
            return spiele[links] == spiele[rechts];
        }
    };

    std::unordered_set<std::size_t, Streuung, Gleich> stellen_;
};

} // namespace

bool WirdUebergangen(std::string_view name) {
    const std::size_t schraeg = name.rfind('/');
    return name.substr(schraeg == std::string_view::npos ? 0 : schraeg + 1, 1) == ".";
}

Klasse LiesKlasse(const std::vector<Eingelesen>& dateien) {
    Klasse klasse;
    Gesehen gesehen(klasse.spiele);
    for (const Eingelesen& eingelesen : dateien) {
        if (WirdUebergangen(eingelesen.name)) {
            continue;
        }
        Ergebnisdatei datei = LiesErgebnisdatei(eingelesen.text);
        for (Spiel& spiel : datei.spiele) {
            // Taken in, and given back where an earlier line had the same record.
            klasse.spiele.push_back(std::move(spiel));
            if (!gesehen.Neu(klasse.spiele.size() - 1)) {
                klasse.spiele.pop_back();
            }
        }
        klasse.befunde.push_back(
            {eingelesen.name, std::move(datei.keineErgebnisdatei), std::move(datei.fehler)});
    }
    return klasse;
}

} // namespace minurix

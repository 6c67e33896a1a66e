// SPDX-License-Identifier: GPL-3.0-or-later
#include "lehrerwahl.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace minurix {

namespace {

std::string InAnfuehrung(std::string_view text) {
    return "\u201e" + std::string(text) + "\u201c";
}

// A class's access word as the class server makes it, which a URL carries without escapes.
constexpr std::size_t laengsterKlassenzugang = 64;

// Explicit ASCII ranges, not locale-dependent classification, decide the characters. The result
// must be 1 to 64 of letters, digits, '-' or '_'.
bool IstKlassenzugang(std::string_view wert) {
    return !wert.empty() && wert.size() <= laengsterKlassenzugang &&
           std::all_of(wert.begin(), wert.end(), [](char z) {
               return (z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z') || (z >= '0' && z <= '9') ||
                      z == '-' || z == '_';
           });
}

// The value is named only where it is short enough to read.
std::string KlassenzugangFehler(std::string_view hebel, std::string_view wert) {
    // An empty value, which includes a bare "klasse" without "=", gets the message that the access
    // word is missing.
    if (wert.empty()) {
        return std::string(hebel) + " braucht den Zugang der Klasse";
    }
    // A value over 64 characters is not quoted back: a 200-character value yields the message
    // without ", nicht „…“".
    return std::string(hebel) + " nimmt den Zugang einer Klasse aus Buchstaben, Ziffern, - und _" +
           (wert.size() <= laengsterKlassenzugang ? ", nicht " + InAnfuehrung(wert)
                                                  : std::string());
}

// The valid words of the list, as a message names them: "vorzeichenregel, …, plus-negativ und
// reihenfolge".
std::string Uebungswoerter(std::string_view und) {
    std::string woerter;
    for (std::size_t i = 0; i < anzahlUebungsarten; ++i) {
        // The joining word goes before the last kind and commas go between the others: for three
        // kinds a, b, c and "und" this gives "a, b und c".
        if (i + 1 == anzahlUebungsarten) {
            woerter.append(" ").append(und).append(" ");
        } else if (i > 0) {
            woerter += ", ";
        }
        woerter += Optionswort(static_cast<Uebungsart>(i));
    }
    return woerter;
}

std::string_view OhneRand(std::string_view text) {
    // A text of only whitespace gives an empty view; otherwise both ends are trimmed of the same
    // six characters.
    const auto anfang = text.find_first_not_of(" \t\n\v\f\r");
    if (anfang == std::string_view::npos) {
        return {};
    }
    return text.substr(anfang, text.find_last_not_of(" \t\n\v\f\r") - anfang + 1);
}

} // namespace

std::optional<std::int32_t> StartstufeAus(std::string_view wert) {
    // Only the exact strings match, so " 2", "02" or "+2" are rejected. The array's size ties the
    // count to hoechsteStartstufe, and the index plus one is the level.
    constexpr std::array<std::string_view, hoechsteStartstufe> stufen{"1", "2", "3", "4"};
    const auto* gefunden = std::find(stufen.begin(), stufen.end(), wert);
    if (gefunden == stufen.end()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(gefunden - stufen.begin()) + 1;
}

std::string StufenFehler(std::string_view hebel, std::string_view wert) {
    return std::string(hebel) + " nimmt eine Stufe von 1 bis 4, nicht " + InAnfuehrung(wert);
}

std::string StufeFehlt(std::string_view hebel) {
    return std::string(hebel) + " braucht eine Stufe von 1 bis 4";
}

std::variant<std::vector<Uebungsart>, std::string> UebungsartenAus(std::string_view wert,
                                                                   std::string_view hebel) {
    std::vector<Uebungsart> arten;
    while (!wert.empty()) {
        // komma is the position of the next ',' or the end of the text. The bounded remove_prefix
        // then drops the part and its comma without running past the end on the last part.
        const std::size_t komma = std::min(wert.find(','), wert.size());
        const std::string_view teil = wert.substr(0, komma);
        wert.remove_prefix(std::min(komma + 1, wert.size()));
        // Empty parts, as from ",," or a trailing comma, are skipped rather than reported.
        if (teil.empty()) {
            continue;
        }
        const std::string_view wort = OhneRand(teil);
        const std::optional<Uebungsart> art = UebungsartAusWort(wort);
        if (!art) {
            return std::string(hebel) + " kennt " + InAnfuehrung(wort) + " nicht; es gibt " +
                   Uebungswoerter("und");
        }
        // A repeated kind is kept once, at its first place: "a,b,a" yields a, b.
        if (std::find(arten.begin(), arten.end(), *art) == arten.end()) {
            arten.push_back(*art);
        }
    }
    // An empty value or one of only commas names no kind and gets the missing-kind message.
    if (arten.empty()) {
        return UebungsartFehlt(hebel);
    }
    return arten;
}

std::string UebungsartFehlt(std::string_view hebel) {
    return std::string(hebel) + " braucht eine Art: " + Uebungswoerter("oder");
}

Linkwahl
LiesLink(const std::vector<std::pair<std::string, std::optional<std::string>>>& parameter) {
    Linkwahl wahl;
    // The views point into the names of parameter, which outlives this loop.
    std::vector<std::string_view> gesehen;
    for (const auto& [name, wert] : parameter) {
        // A second occurrence of any name is rejected before its value is looked at, even when the
        // name is unknown.
        if (std::find(gesehen.begin(), gesehen.end(), name) != gesehen.end()) {
            wahl.fehler = name + " steht zweimal im Link";
            return wahl;
        }
        gesehen.push_back(name);
        if (name == "stufe") {
            // Both "stufe" and "stufe=" count as a level without a value.
            if (!wert || wert->empty()) {
                wahl.fehler = StufeFehlt(name);
                return wahl;
            }
            const std::optional<std::int32_t> stufe = StartstufeAus(*wert);
            if (!stufe) {
                wahl.fehler = StufenFehler(name, *wert);
                return wahl;
            }
            wahl.stufe = *stufe;
        } else if (name == "uebe") {
            // A bare "uebe" is read as an empty list, which UebungsartenAus answers with the
            // missing-kind message.
            auto arten = UebungsartenAus(wert.value_or(""), name);
            if (auto* fehler = std::get_if<std::string>(&arten)) {
                wahl.fehler = std::move(*fehler);
                return wahl;
            }
            wahl.uebung.schwerpunkt = std::get<std::vector<Uebungsart>>(std::move(arten));
        } else if (name == "ohne-uebung") {
            // Only the bare name is accepted; "ohne-uebung=" has a value, even an empty one, and
            // is rejected.
            if (wert) {
                wahl.fehler = name + " nimmt keinen Wert an";
                return wahl;
            }
            wahl.uebung.nachFehlern = false;
        } else if (name == "klasse") {
            if (!IstKlassenzugang(wert.value_or(""))) {
                wahl.fehler = KlassenzugangFehler(name, wert.value_or(""));
                return wahl;
            }
            wahl.klasse = *wert;
        } else {
            wahl.fehler = "Der Link kennt " + InAnfuehrung(name) +
                          " nicht; er kennt stufe=N, uebe=ART,ART und ohne-uebung";
            return wahl;
        }
    }
    // A class link must hold nothing else. This is checked after the loop, so the other levers
    // have already been read into wahl, but fehler makes the choice void.
    if (!wahl.klasse.empty() && gesehen.size() > 1) {
        wahl.fehler = "klasse steht allein im Link: Stufe und \u00dcbung stellt die Lehrkraft "
                      "auf dem Klassenserver ein";
    }
    return wahl;
}

std::string Linktext(std::int32_t stufe, const Uebungseinstellung& uebung) {
    std::vector<std::string> teile;
    // Level 1 is what LiesLink assumes without "stufe", so it is left out and the text reads back
    // to the same choice.
    if (stufe > 1) {
        teile.push_back("stufe=" + std::to_string(stufe));
    }
    if (!uebung.schwerpunkt.empty()) {
        std::string arten = "uebe=";
        for (std::size_t i = 0; i < uebung.schwerpunkt.size(); ++i) {
            arten.append(i > 0 ? "," : "").append(Optionswort(uebung.schwerpunkt[i]));
        }
        teile.push_back(std::move(arten));
    }
    if (!uebung.nachFehlern) {
        teile.emplace_back("ohne-uebung");
    }
    std::string text;
    for (const std::string& teil : teile) {
        // "&" goes only between parts, so the default choice gives an empty string.
        text.append(text.empty() ? "" : "&").append(teil);
    }
    return text;
}

} // namespace minurix

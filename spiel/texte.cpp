// SPDX-License-Identifier: GPL-3.0-or-later
#include "texte.h"

#include "lernhilfe/uebungsart.h"
#include "uebung/uebungsplan.h"

namespace minurix {

// Richtig gets two leading line breaks and the wrong verdicts one. FalschVorbei, and any value
// outside the enum, leave the switch and get the plain "\rFalsch!" below.
std::string_view Kommentar(Urteil urteil) {
    switch (urteil) {
    case Urteil::Richtig:
        return "\r\rRichtig!";
    case Urteil::FalschNochmal:
        return "\rFalsch!\r\rVersuch\u00B4s\rnochmal!";
    case Urteil::FalschVorbei:
        break;
    }
    return "\rFalsch!";
}

std::string Baumueberschrift(const Vorhaben& vorhaben, bool offen,
                             const std::optional<Tipp>& tipp) {
    // A hint takes precedence over everything else. The reason is asked for only while offen, and
    // an empty reason, as for an ordinary exercise, falls back to termbaumText.
    if (tipp) {
        return std::string(TippSatz(tipp->fehler));
    }
    const std::string anlass = offen ? Anlasstext(vorhaben) : std::string();
    return anlass.empty() ? std::string(termbaumText) : anlass;
}

std::string Anlasstext(const Vorhaben& vorhaben) {
    switch (vorhaben.anlass) {
    case Anlass::Uebung: {
        std::string text = "\u00dcbung: ";
        return text.append(UebungsartName(vorhaben.art));
    }
    case Anlass::Wiederholung:
        return "Wiederholung einer verlorenen Aufgabe";
    case Anlass::Gewoehnlich:
        break;
    }
    return {};
}

std::string VersuchText(std::uint8_t versuch) {
    return std::to_string(versuch) + ". Versuch";
}

std::string Einzeilig(std::string_view text) {
    constexpr std::string_view leer = " \t\n\v\f\r";
    std::string zeile;
    bool luecke = false;
    for (const char zeichen : text) {
        if (leer.find(zeichen) != std::string_view::npos) {
            // luecke marks a pending blank only once zeile holds a character, and the blank is
            // written only before the next character, so both ends are trimmed:
            // "\rFalsch!\r\rVersuch" becomes "Falsch! Versuch". Bytes of multibyte UTF-8 are never
            // ASCII whitespace, so they pass through unchanged.
            luecke = !zeile.empty();
            continue;
        }
        if (luecke) {
            zeile += ' ';
            luecke = false;
        }
        zeile += zeichen;
    }
    return zeile;
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "bilanztext.h"

#include "lernhilfe/uebungsart.h"

#include <cstddef>

namespace minurix {

namespace {

// "1 Aufgabe", "7 Aufgaben".
std::string Anzahl(std::int32_t zahl, std::string_view einzahl, std::string_view mehrzahl) {
    // Only exactly 1 takes the singular, so 0 reads "0 Aufgaben".
    return std::to_string(zahl) + ' ' + std::string(zahl == 1 ? einzahl : mehrzahl);
}

} // namespace

std::vector<std::string> BilanzInWorten(const Spielbilanz& b) {
    std::vector<std::string> saetze;
    saetze.push_back("Du hast " + Anzahl(b.gestellt, "Aufgabe", "Aufgaben") + " bekommen.");
    // The breakdown by attempt appears only once at least one exercise was posed.
    if (b.gestellt > 0) {
        saetze.push_back("Richtig im 1. Versuch: " + std::to_string(b.richtigImVersuch[0]) +
                         ", im 2. Versuch: " + std::to_string(b.richtigImVersuch[1]) +
                         ", im 3. Versuch: " + std::to_string(b.richtigImVersuch[2]) +
                         ". Verloren: " + std::to_string(b.verloren) + ".");
    }
    if (OffenAmEnde(b) > 0) {
        saetze.emplace_back("Die letzte Aufgabe war noch offen.");
    }
    saetze.push_back("Punkte am Ende: " + std::to_string(b.punkte) +
                     ", Stufe am Ende: " + std::to_string(b.stufe) +
                     ", h\u00f6chste Stufe: " + std::to_string(b.hoechsteStufe) + ".");
    if (b.gewonnen) {
        saetze.emplace_back("Du hast gewonnen!");
    }
    // The kinds are walked by their enum number, so i doubles as the Uebungsart. A kind never
    // posed gets no sentence.
    for (std::size_t i = 0; i < anzahlUebungsarten; ++i) {
        const Uebungszahlen& zahlen = b.uebung.at(i);
        if (zahlen.gestellt == 0) {
            continue;
        }
        std::string satz = "\u00dcbung: ";
        satz.append(UebungsartName(static_cast<Uebungsart>(i)))
            .append(" \u2013 ")
            .append(Anzahl(zahlen.gestellt, "Aufgabe", "Aufgaben"))
            .append(", davon ")
            .append(std::to_string(zahlen.richtigImErsten))
            .append(" im 1. Versuch richtig");
        // sicher is empty for a kind that was never due (see ZaehleUebung), so value_or(false)
        // leaves the remark out for that kind as well as for a kind still due.
        if (zahlen.sicher.value_or(false)) {
            satz.append("; jetzt sicher");
        }
        // append returns the string itself, so the final full stop is in place before the sentence
        // is stored.
        saetze.push_back(satz.append("."));
    }
    if (b.wiederholt > 0) {
        saetze.push_back("Wiederholte Aufgaben: " + std::to_string(b.wiederholt) +
                         ", davon gel\u00f6st: " + std::to_string(b.wiederholtGeloest) + ".");
    }
    return saetze;
}

} // namespace minurix

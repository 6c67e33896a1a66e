// SPDX-License-Identifier: GPL-3.0-or-later
#include "ansagen.h"

#include "engine/aufgabe.h"
#include "engine/term.h"
#include "spielleitung.h"
#include "texte.h"

#include <array>
#include <cstddef>

namespace minurix {

namespace {

// The words of the operator signs with the blanks around them, indexed like Rechenzeichen by
// operator number.
constexpr std::array<std::string_view, 4> Rechenwoerter{" plus ", " minus ", " mal ",
                                                        " geteilt durch "};
// Gesprochen walks both arrays with one index, so Rechenzeichen and Rechenwoerter must keep the
// same length and order, or an operator would get another operator's word.
static_assert(Rechenwoerter.size() == Rechenzeichen.size());

// The next search starts just past the inserted text (pos + womit.size()), so a replacement that
// itself contains was is not rewritten again, and the loop still ends.
std::string ErsetzeAlle(std::string text, std::string_view was, std::string_view womit) {
    for (std::size_t pos = text.find(was); pos != std::string::npos;
         pos = text.find(was, pos + womit.size())) {
        text.replace(pos, was.size(), womit);
    }
    return text;
}

std::string KommentarGesagt(const Pruefung& pruefung) {
    return Einzeilig(Kommentar(pruefung.urteil));
}

} // namespace

std::string Gesprochen(std::string_view term) {
    std::string gesprochen(term);
    // Each pass rewrites the whole text for one operator. The padded words can leave blanks
    // doubled next to blanks already in the term, and Einzeilig then folds them.
    for (std::size_t op = 0; op < Rechenzeichen.size(); ++op) {
        gesprochen = ErsetzeAlle(std::move(gesprochen), Rechenzeichen[op], Rechenwoerter[op]);
    }
    return Einzeilig(gesprochen);
}

std::string WegInWorten(const Loesungsweg& weg) {
    std::string worte;
    // The separator goes only between steps, so an empty way yields an empty string and Wegsatz
    // then ends right after "Lösungsweg: ".
    for (const Schritt& s : weg) {
        if (!worte.empty()) {
            worte += ", dann ";
        }
        // Written as the term writes it; saying it folds the blanks of negative numbers.
        worte += Gesprochen(Verknuepfe(ZahlText(s.links), ZahlText(s.rechts), s.op) + " ist " +
                            ZahlText(s.ergebnis));
    }
    return worte;
}

std::string Wegsatz(const Loesungsweg& weg) {
    return "L\u00f6sungsweg: " + WegInWorten(weg);
}

std::string Saetze(const std::vector<std::string>& teile) {
    std::string saetze;
    for (const std::string& teil : teile) {
        if (teil.empty()) {
            continue;
        }
        if (!saetze.empty()) {
            saetze += ' ';
        }
        saetze += teil;
        // A part that already ends in '.', '!' or '?' keeps its mark, and any other part gets a
        // full stop: {"Richtig!", "", "2. Versuch"} becomes "Richtig! 2. Versuch.".
        if (const char ende = teil.back(); ende != '.' && ende != '!' && ende != '?') {
            saetze += '.';
        }
    }
    return saetze;
}

std::string AufgabenAnsage(const Vorhaben& vorhaben, std::string_view term) {
    const std::string anlass = Anlasstext(vorhaben);
    // Without a reason, only the term is said, with no empty sentence and no leading blank.
    if (anlass.empty()) {
        return Gesprochen(term);
    }
    return Saetze({anlass}) + ' ' + Gesprochen(term);
}

std::string PruefAnsage(const Pruefung& pruefung) {
    // On a win only the comment and the victory are said; the attempt, the way and the level
    // change are left out.
    if (pruefung.gewonnen) {
        return Saetze({KommentarGesagt(pruefung), Einzeilig(siegText)});
    }
    std::vector<std::string> teile{KommentarGesagt(pruefung)};
    if (pruefung.urteil == Urteil::FalschVorbei) {
        teile.push_back("Das richtige Ergebnis ist " + std::to_string(pruefung.richtigerWert));
        // Pruefe fills weg for every verdict other than FalschNochmal, so it holds a way here.
        teile.push_back(Wegsatz(*pruefung.weg));
    } else if (pruefung.urteil == Urteil::FalschNochmal) {
        teile.push_back(VersuchText(pruefung.versuch));
        if (pruefung.tipp) {
            teile.emplace_back(TippSatz(pruefung.tipp->fehler));
        }
    }
    // The level can fall as well as rise, because a wrong answer shrinks the points; either change
    // is announced.
    if (pruefung.stufe != pruefung.stufeVorher) {
        teile.push_back("Du bist jetzt auf Stufe " + std::to_string(pruefung.stufe));
    }
    return Saetze(teile);
}

std::string Antwortfeldbeschreibung(const Pruefung& pruefung) {
    if (pruefung.gewonnen) {
        return Einzeilig(siegText);
    }
    // Unlike PruefAnsage, the attempt text follows every verdict here, and the parts are joined by
    // blanks with no full stops added.
    std::string beschreibung = KommentarGesagt(pruefung) + ' ' + VersuchText(pruefung.versuch);
    if (pruefung.tipp) {
        beschreibung += ' ';
        beschreibung += TippSatz(pruefung.tipp->fehler);
    }
    if (pruefung.urteil == Urteil::FalschVorbei) {
        // As in PruefAnsage, a lost exercise always carries its way from Pruefe.
        beschreibung += ' ' + Wegsatz(*pruefung.weg);
    }
    return beschreibung;
}

std::string WegAnsage(const Loesungsweg& weg) {
    return Saetze({Wegsatz(weg)});
}

} // namespace minurix

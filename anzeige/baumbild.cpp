// SPDX-License-Identifier: GPL-3.0-or-later
#include "baumbild.h"

#include "engine/term.h"
#include "spiel/ansagen.h"

#include <array>
#include <cstddef>

namespace minurix {

namespace {

// The leaves of a, b, c, d stand at x 45, 135, 225, 315 on y 105, above the number labels.
constexpr std::array<Linie, 2> wurzelbeine{{
    {{45, 105}, {180, 15}},
    {{180, 15}, {315, 105}},
}};

// The two inner lines of each shape, indexed by baumTyp.
constexpr std::array<std::array<Linie, 2>, 5> formlinien{{
    {{{{90, 75}, {135, 105}}, {{135, 45}, {225, 105}}}},  // ((a op1 b) op2 c) op3 d
    {{{{90, 75}, {135, 105}}, {{270, 75}, {225, 105}}}},  // (a op1 b) op2 (c op3 d)
    {{{{135, 105}, {225, 45}}, {{225, 105}, {270, 75}}}}, // a op1 (b op2 (c op3 d))
    {{{{135, 45}, {225, 105}}, {{135, 105}, {180, 75}}}}, // (a op1 (b op2 c)) op3 d
    {{{{135, 105}, {225, 45}}, {{180, 75}, {225, 105}}}}, // a op1 ((b op2 c) op3 d)
}};

std::uint8_t GezeichneteForm(std::uint8_t baumTyp) {
    return baumTyp < formlinien.size() ? baumTyp : static_cast<std::uint8_t>(formlinien.size() - 1);
}

// A number as the game writes it, without the blanks that a negative one brings into a term.
std::string Zahl(std::int32_t n) {
    const std::string text = ZahlText(n);
    const std::size_t anfang = text.find_first_not_of(' ');
    const std::size_t ende = text.find_last_not_of(' ');
    return text.substr(anfang, ende - anfang + 1);
}

// Where a node's value stands: in the free corner that the node's lines leave, its box 6 pixels
// beside the node and its bottom 4 pixels above, so that it touches no line. On the legs that is
// outside the tree, above the leg; the middle node of shape 3 has its free corner to the right,
// that of shape 4 to the left. The root's value hangs from the top of the area, right of the
// root, above the right leg.
Wegwert WertBei(Knoten knoten, std::uint8_t form, std::int32_t ergebnis) {
    constexpr std::int32_t seitlich = 6;
    constexpr std::int32_t darueber = 4;
    const Punkt p = KnotenPunkt(knoten);
    Wegwert wert{Zahl(ergebnis), {p.x - seitlich, p.y - darueber}, true, false};
    const auto rechtsDavon = [&] {
        wert.ecke.x = p.x + seitlich;
        wert.linksDavon = false;
    };
    switch (knoten) {
    case Knoten::LinksUnten:
    case Knoten::LinksOben:
        break;
    case Knoten::RechtsOben:
    case Knoten::RechtsUnten:
        rechtsDavon();
        break;
    case Knoten::Mitte:
        if (form == 3) {
            rechtsDavon();
        }
        break;
    case Knoten::Wurzel:
        wert.ecke = {p.x + seitlich + 2, 1};
        wert.linksDavon = false;
        wert.haengend = true;
        break;
    }
    return wert;
}

} // namespace

Punkt KnotenPunkt(Knoten knoten) {
    switch (knoten) {
    case Knoten::LinksUnten:
        return {90, 75};
    case Knoten::LinksOben:
        return {135, 45};
    case Knoten::Mitte:
        return {180, 75};
    case Knoten::RechtsOben:
        return {225, 45};
    case Knoten::RechtsUnten:
        return {270, 75};
    case Knoten::Wurzel:
        break;
    }
    return {180, 15};
}

std::vector<Linie> BaumLinien(std::uint8_t baumTyp) {
    const auto& form = formlinien[GezeichneteForm(baumTyp)];
    return {wurzelbeine[0], wurzelbeine[1], form[0], form[1]};
}

std::vector<Wegwert> WegWerte(const Loesungsweg& weg, std::uint8_t baumTyp) {
    std::vector<Wegwert> werte;
    werte.reserve(weg.size());
    for (const Schritt& schritt : weg) {
        werte.push_back(WertBei(schritt.knoten, GezeichneteForm(baumTyp), schritt.ergebnis));
    }
    return werte;
}

Baumbild BaumbildVon(std::uint8_t baumTyp, const std::optional<Loesungsweg>& weg,
                     std::optional<Knoten> ring) {
    Baumbild bild;
    bild.linien = BaumLinien(baumTyp);
    if (weg) {
        bild.weg = WegWerte(*weg, baumTyp);
        bild.wegInWorten = WegInWorten(*weg);
    }
    if (ring) {
        bild.ring = true;
        bild.ringMitte = KnotenPunkt(*ring);
    }
    return bild;
}

} // namespace minurix

// SPDX-License-Identifier: GPL-3.0-or-later
// The tree's drawing for each shape: its lines, the places of the way's values beside the nodes,
// and the hint's ring.

#include "anzeige/baumbild.h"

#include "tests/support/skript_zufall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace minurix {
namespace {

using testhilfe::MacheAufgabe;

const Linie beinLinks{{45, 105}, {180, 15}};
const Linie beinRechts{{180, 15}, {315, 105}};

TEST(BaumbildTest, JedeFormHatDieBeineUndIhreZweiLinien) {
    struct Fall {
        int baumTyp;
        std::vector<Linie> linien;
    };
    const Fall faelle[] = {
        {0, {beinLinks, beinRechts, {{90, 75}, {135, 105}}, {{135, 45}, {225, 105}}}},
        {1, {beinLinks, beinRechts, {{90, 75}, {135, 105}}, {{270, 75}, {225, 105}}}},
        {2, {beinLinks, beinRechts, {{135, 105}, {225, 45}}, {{225, 105}, {270, 75}}}},
        {3, {beinLinks, beinRechts, {{135, 45}, {225, 105}}, {{135, 105}, {180, 75}}}},
        {4, {beinLinks, beinRechts, {{135, 105}, {225, 45}}, {{180, 75}, {225, 105}}}},
        // Any other shape byte is drawn as shape 4.
        {5, BaumLinien(4)},
        {255, BaumLinien(4)},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.baumTyp);
        EXPECT_EQ(BaumLinien(static_cast<std::uint8_t>(fall.baumTyp)), fall.linien);
        const Baumbild bild =
            BaumbildVon(static_cast<std::uint8_t>(fall.baumTyp), std::nullopt, std::nullopt);
        EXPECT_EQ(bild.linien, fall.linien);
        EXPECT_TRUE(bild.weg.empty());
        EXPECT_FALSE(bild.ring);
    }
}

TEST(BaumbildTest, VorDerErstenAufgabeIstDerBaumLeer) {
    EXPECT_TRUE(Baumbild{}.linien.empty());
}

double Abstand(double x, double y, const Linie& linie) {
    const double dx = linie.bis.x - linie.von.x;
    const double dy = linie.bis.y - linie.von.y;
    const double t = std::clamp(
        ((x - linie.von.x) * dx + (y - linie.von.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (linie.von.x + t * dx), y - (linie.von.y + t * dy));
}

int LinienDurch(Punkt p, const std::vector<Linie>& linien) {
    return static_cast<int>(std::count_if(linien.begin(), linien.end(), [&](const Linie& linie) {
        return Abstand(p.x, p.y, linie) < 1e-9;
    }));
}

// The exercise of each shape with the widest values the game can give at every node: 22 and -22
// multiplied, up to -234256 at the root.
Aufgabe Breiteste(std::uint8_t baumTyp) {
    return MacheAufgabe(22, -22, 22, 22, 2, 2, 2, baumTyp);
}

// Each step of the way, and the ring of a hint about it, belongs to a point where lines of the
// drawn shape meet; a node on one line only would mark no operation of the shape.
TEST(BaumbildTest, WegUndRingStehenAnKnotenDerForm) {
    for (std::uint8_t baumTyp = 0; baumTyp < 5; ++baumTyp) {
        SCOPED_TRACE(static_cast<int>(baumTyp));
        const std::vector<Linie> linien = BaumLinien(baumTyp);
        for (const Schritt& schritt : LoesungswegVon(Breiteste(baumTyp))) {
            SCOPED_TRACE(static_cast<int>(schritt.knoten));
            EXPECT_GE(LinienDurch(KnotenPunkt(schritt.knoten), linien), 2);
            const Baumbild bild = BaumbildVon(baumTyp, std::nullopt, schritt.knoten);
            EXPECT_TRUE(bild.ring);
            EXPECT_EQ(bild.ringMitte, KnotenPunkt(schritt.knoten));
        }
    }
}

// A box the size of the value's text in the way's bold 12-pixel font, a little wider than its
// real advance: 7 pixels a character, 14 high.
struct Kasten {
    int links;
    int oben;
    int breite;
    int hoehe;
};

Kasten KastenVon(const Wegwert& wert) {
    const int breite = 7 * static_cast<int>(wert.text.size());
    const int hoehe = 14;
    return {wert.linksDavon ? wert.ecke.x - breite : wert.ecke.x,
            wert.haengend ? wert.ecke.y : wert.ecke.y - hoehe, breite, hoehe};
}

// The values stand beside their nodes, inside the area and at least 3 pixels from every line,
// the widest ones too; each step has its value, the root's last.
TEST(BaumbildTest, DieWerteDesWegesBeruehrenKeineLinie) {
    for (std::uint8_t baumTyp = 0; baumTyp < 5; ++baumTyp) {
        SCOPED_TRACE(static_cast<int>(baumTyp));
        const Loesungsweg weg = LoesungswegVon(Breiteste(baumTyp));
        const Baumbild bild = BaumbildVon(baumTyp, weg, std::nullopt);
        ASSERT_EQ(bild.weg.size(), weg.size());
        EXPECT_FALSE(bild.wegInWorten.empty());
        for (std::size_t i = 0; i < weg.size(); ++i) {
            const Wegwert& wert = bild.weg[i];
            SCOPED_TRACE(wert.text);
            const Kasten k = KastenVon(wert);
            EXPECT_GE(k.links, 1);
            EXPECT_GE(k.oben, 1);
            EXPECT_LE(k.links + k.breite, 360);
            EXPECT_LE(k.oben + k.hoehe, 120);
            for (int y = k.oben; y <= k.oben + k.hoehe; ++y) {
                for (int x = k.links; x <= k.links + k.breite; ++x) {
                    for (const Linie& linie : bild.linien) {
                        ASSERT_GE(Abstand(x, y, linie), 3.0) << "at " << x << ", " << y;
                    }
                }
            }
            // Beside its own node: the box's near corner within 10 pixels of it, the root's
            // value above the right leg.
            const Punkt knoten = KnotenPunkt(weg[i].knoten);
            EXPECT_LE(std::abs(wert.ecke.x - knoten.x), 10);
            EXPECT_LE(std::abs(wert.ecke.y - knoten.y), 14);
        }
        EXPECT_TRUE(bild.weg.back().haengend);
    }
}

TEST(BaumbildTest, DieWerteSindZahlenOhneLeerzeichen) {
    const Loesungsweg weg = LoesungswegVon(Breiteste(0));
    std::vector<std::string> texte;
    for (const Wegwert& wert : WegWerte(weg, 0)) {
        texte.push_back(wert.text);
    }
    EXPECT_EQ(texte, (std::vector<std::string>{"(-484)", "(-10648)", "(-234256)"}));
    EXPECT_EQ(WegWerte(LoesungswegVon(MacheAufgabe(5, 2, 7, 3, 0, 0, 0, 0)), 0).back().text, "17");
}

} // namespace
} // namespace minurix

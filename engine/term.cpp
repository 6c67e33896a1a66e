// SPDX-License-Identifier: GPL-3.0-or-later
#include "term.h"

#include "aufgabe.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace minurix {

namespace {

// The machine's 32-bit arithmetic: results wrap instead of being undefined.
std::int32_t Wrap(std::int64_t wert) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wert));
}

void SetzeErsatzaufgabe(Aufgabe& aufgabe) {
    aufgabe.baumTyp = 0;
    aufgabe.op1 = 1;
    aufgabe.op2 = 1;
    aufgabe.op3 = 0;
    aufgabe.rz1 = Rechenzeichen[aufgabe.op1];
    aufgabe.rz2 = Rechenzeichen[aufgabe.op2];
    aufgabe.rz3 = Rechenzeichen[aufgabe.op3];
}

// The pieces of the brackets, indexed by Klammer.
constexpr std::array<std::string_view, 3> oeffnend{" ( ", " [ ", " { "};
constexpr std::array<std::string_view, 3> schliessend{" ) ", " ] ", " } "};

// A term's text, written piece by piece from left to right into one buffer that holds any
// term: four numbers of at most 15 bytes (" (-2147483648) "), three signs of at most 5 and two
// pairs of brackets of 6 each come to 87. The text then takes one allocation, where joining
// strings of its parts took one for every part, in WebAssembly the most of a generation's time.
class Termschrift {
public:
    void Zahl(std::int32_t n) {
        if (n >= 0) {
            Ziffern(static_cast<std::uint32_t>(n));
            return;
        }
        Stueck(" (-");
        Ziffern(static_cast<std::uint32_t>(-static_cast<std::int64_t>(n)));
        Stueck(") ");
    }

    void Zeichen(std::uint8_t op) {
        Stueck(" ");
        Stueck(ZeichenVon(op));
        Stueck(" ");
    }

    // A pair of brackets opens where the group needs them, and closes the same way.
    void Auf(bool klammern, Klammer art) {
        if (klammern) {
            Stueck(oeffnend.at(static_cast<std::size_t>(art)));
        }
    }
    void Zu(bool klammern, Klammer art) {
        if (klammern) {
            Stueck(schliessend.at(static_cast<std::size_t>(art)));
        }
    }

    [[nodiscard]] std::string Text() const { return {puffer_.data(), laenge_}; }

private:
    // The digits from the last, then turned the right way round: the game's numbers have one or
    // two, and the library's conversion cost a call for every pair in WebAssembly.
    void Ziffern(std::uint32_t betrag) {
        const std::size_t anfang = laenge_;
        do {
            puffer_[laenge_++] = static_cast<char>('0' + betrag % 10);
            betrag /= 10;
        } while (betrag != 0);
        std::reverse(puffer_.begin() + static_cast<std::ptrdiff_t>(anfang),
                     puffer_.begin() + static_cast<std::ptrdiff_t>(laenge_));
    }

    // Byte by byte: a piece is one to five bytes, and in WebAssembly a call of memcpy for each
    // cost more than the copy.
    void Stueck(std::string_view stueck) {
        for (const char zeichen : stueck) {
            puffer_[laenge_++] = zeichen;
        }
    }

    std::array<char, 96> puffer_;
    std::size_t laenge_ = 0;
};

} // namespace

std::string ZahlText(std::int32_t n) {
    Termschrift text;
    text.Zahl(n);
    return text.Text();
}

std::string Verknuepfe(const std::string& links, const std::string& rechts, std::uint8_t op) {
    std::string text;
    const std::string_view zeichen = ZeichenVon(op);
    text.reserve(links.size() + rechts.size() + zeichen.size() + 2);
    text.append(links).append(" ").append(zeichen).append(" ").append(rechts);
    return text;
}

void Klammere(std::string& text, Klammer art) {
    const auto stelle = static_cast<std::size_t>(art);
    text.insert(0, oeffnend.at(stelle)).append(schliessend.at(stelle));
}

std::int32_t Rechne(std::int32_t x, std::int32_t y, std::uint8_t op, bool& gueltig) {
    const std::int64_t lx = x;
    const std::int64_t ly = y;
    switch (op) {
    case 1:
        return Wrap(lx - ly);
    case 2:
        return Wrap(lx * ly);
    case 3:
        if (ly != 0 && lx % ly == 0) {
            return Wrap(lx / ly);
        }
        gueltig = false;
        return 1;
    default:
        return Wrap(lx + ly);
    }
}

std::int32_t TermWert(Aufgabe& aufgabe, bool& gueltig) {
    if (!gueltig) {
        SetzeErsatzaufgabe(aufgabe);
        gueltig = true;
    }
    const auto& [a, b, c, d, op1, op2, op3, rz1, rz2, rz3, baumTyp] = aufgabe;
    switch (baumTyp) {
    case 0: // ((a op1 b) op2 c) op3 d
        return Rechne(Rechne(Rechne(a, b, op1, gueltig), c, op2, gueltig), d, op3, gueltig);
    case 1: { // (a op1 b) op2 (c op3 d)
        const std::int32_t linkerWert = Rechne(a, b, op1, gueltig);
        const std::int32_t rechterWert = Rechne(c, d, op3, gueltig);
        return Rechne(linkerWert, rechterWert, op2, gueltig);
    }
    case 2: // a op1 (b op2 (c op3 d))
        return Rechne(a, Rechne(b, Rechne(c, d, op3, gueltig), op2, gueltig), op1, gueltig);
    case 3: // (a op1 (b op2 c)) op3 d
        return Rechne(Rechne(a, Rechne(b, c, op2, gueltig), op1, gueltig), d, op3, gueltig);
    default: // 4, and any shape byte outside 0..4 as the tree drawing takes it
        // a op1 ((b op2 c) op3 d)
        return Rechne(a, Rechne(Rechne(b, c, op2, gueltig), d, op3, gueltig), op1, gueltig);
    }
}

std::string TermText(const Aufgabe& aufgabe) {
    const auto& [a, b, c, d, op1, op2, op3, rz1, rz2, rz3, baumTyp] = aufgabe;
    // The inner group takes square brackets, the outer one curly braces; an outer pair opens
    // before an inner one and closes after it.
    constexpr Klammer innen = Klammer::Eckig;
    constexpr Klammer aussen = Klammer::Geschweift;
    Termschrift t;
    switch (baumTyp) {
    case 0: { // ((a op1 b) op2 c) op3 d
        const bool kInnen = LinksKlammern(op1, op2);
        const bool kAussen = LinksKlammern(op2, op3);
        t.Auf(kAussen, aussen);
        t.Auf(kInnen, innen);
        t.Zahl(a);
        t.Zeichen(op1);
        t.Zahl(b);
        t.Zu(kInnen, innen);
        t.Zeichen(op2);
        t.Zahl(c);
        t.Zu(kAussen, aussen);
        t.Zeichen(op3);
        t.Zahl(d);
        break;
    }
    case 1: { // (a op1 b) op2 (c op3 d): two inner groups
        const bool kLinks = LinksKlammern(op1, op2);
        const bool kRechts = RechtsKlammern(op2, op3);
        t.Auf(kLinks, innen);
        t.Zahl(a);
        t.Zeichen(op1);
        t.Zahl(b);
        t.Zu(kLinks, innen);
        t.Zeichen(op2);
        t.Auf(kRechts, innen);
        t.Zahl(c);
        t.Zeichen(op3);
        t.Zahl(d);
        t.Zu(kRechts, innen);
        break;
    }
    case 2: { // a op1 (b op2 (c op3 d))
        const bool kInnen = RechtsKlammern(op2, op3);
        const bool kAussen = RechtsKlammern(op1, op2);
        t.Zahl(a);
        t.Zeichen(op1);
        t.Auf(kAussen, aussen);
        t.Zahl(b);
        t.Zeichen(op2);
        t.Auf(kInnen, innen);
        t.Zahl(c);
        t.Zeichen(op3);
        t.Zahl(d);
        t.Zu(kInnen, innen);
        t.Zu(kAussen, aussen);
        break;
    }
    case 3: { // (a op1 (b op2 c)) op3 d
        const bool kInnen = RechtsKlammern(op1, op2);
        const bool kAussen = LinksKlammern(op1, op3);
        t.Auf(kAussen, aussen);
        t.Zahl(a);
        t.Zeichen(op1);
        t.Auf(kInnen, innen);
        t.Zahl(b);
        t.Zeichen(op2);
        t.Zahl(c);
        t.Zu(kInnen, innen);
        t.Zu(kAussen, aussen);
        t.Zeichen(op3);
        t.Zahl(d);
        break;
    }
    default: { // 4, and any shape byte outside 0..4: a op1 ((b op2 c) op3 d)
        const bool kInnen = LinksKlammern(op2, op3);
        const bool kAussen = RechtsKlammern(op1, op3);
        t.Zahl(a);
        t.Zeichen(op1);
        t.Auf(kAussen, aussen);
        t.Auf(kInnen, innen);
        t.Zahl(b);
        t.Zeichen(op2);
        t.Zahl(c);
        t.Zu(kInnen, innen);
        t.Zeichen(op3);
        t.Zahl(d);
        t.Zu(kAussen, aussen);
        break;
    }
    }
    return t.Text();
}

std::int32_t BaueTerm(Aufgabe& aufgabe, std::string& term, bool& gueltig) {
    const std::int32_t wert = TermWert(aufgabe, gueltig);
    term = TermText(aufgabe);
    return wert;
}

} // namespace minurix

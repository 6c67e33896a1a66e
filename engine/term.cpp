// SPDX-License-Identifier: GPL-3.0-or-later
#include "term.h"

#include "aufgabe.h"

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

} // namespace

std::string ZahlText(std::int32_t n) {
    if (n >= 0) {
        return std::to_string(n);
    }
    const auto betrag = static_cast<std::uint32_t>(-static_cast<std::int64_t>(n));
    return " (-" + std::to_string(betrag) + ") ";
}

std::string Verknuepfe(const std::string& links, const std::string& rechts, std::uint8_t op) {
    std::string text;
    const std::string_view zeichen = ZeichenVon(op);
    text.reserve(links.size() + rechts.size() + zeichen.size() + 2);
    text.append(links).append(" ").append(zeichen).append(" ").append(rechts);
    return text;
}

void Klammere(std::string& text, Klammer art) {
    switch (art) {
    case Klammer::Rund:
        text = " ( " + text + " ) ";
        break;
    case Klammer::Eckig:
        text = " [ " + text + " ] ";
        break;
    case Klammer::Geschweift:
        text = " { " + text + " } ";
        break;
    }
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

std::int32_t BaueTerm(Aufgabe& aufgabe, std::string& term, bool& gueltig) {
    term.clear();
    if (!gueltig) {
        SetzeErsatzaufgabe(aufgabe);
        gueltig = true;
    }

    const auto& [a, b, c, d, op1, op2, op3, rz1, rz2, rz3, baumTyp] = aufgabe;
    const std::string za = ZahlText(a);
    const std::string zb = ZahlText(b);
    const std::string zc = ZahlText(c);
    const std::string zd = ZahlText(d);

    switch (baumTyp) {
    case 0: { // ((a op1 b) op2 c) op3 d
        term = Verknuepfe(za, zb, op1);
        if (LinksKlammern(op1, op2)) {
            Klammere(term, Klammer::Eckig);
        }
        term = Verknuepfe(term, zc, op2);
        if (LinksKlammern(op2, op3)) {
            Klammere(term, Klammer::Geschweift);
        }
        term = Verknuepfe(term, zd, op3);
        const std::int32_t innen = Rechne(a, b, op1, gueltig);
        return Rechne(Rechne(innen, c, op2, gueltig), d, op3, gueltig);
    }
    case 1: { // (a op1 b) op2 (c op3 d)
        std::string links = Verknuepfe(za, zb, op1);
        if (LinksKlammern(op1, op2)) {
            Klammere(links, Klammer::Eckig);
        }
        std::string rechts = Verknuepfe(zc, zd, op3);
        if (RechtsKlammern(op2, op3)) {
            Klammere(rechts, Klammer::Eckig);
        }
        term = Verknuepfe(links, rechts, op2);
        const std::int32_t linkerWert = Rechne(a, b, op1, gueltig);
        const std::int32_t rechterWert = Rechne(c, d, op3, gueltig);
        return Rechne(linkerWert, rechterWert, op2, gueltig);
    }
    case 2: { // a op1 (b op2 (c op3 d))
        term = Verknuepfe(zc, zd, op3);
        if (RechtsKlammern(op2, op3)) {
            Klammere(term, Klammer::Eckig);
        }
        term = Verknuepfe(zb, term, op2);
        if (RechtsKlammern(op1, op2)) {
            Klammere(term, Klammer::Geschweift);
        }
        term = Verknuepfe(za, term, op1);
        const std::int32_t innen = Rechne(c, d, op3, gueltig);
        return Rechne(a, Rechne(b, innen, op2, gueltig), op1, gueltig);
    }
    case 3: { // (a op1 (b op2 c)) op3 d
        term = Verknuepfe(zb, zc, op2);
        if (RechtsKlammern(op1, op2)) {
            Klammere(term, Klammer::Eckig);
        }
        term = Verknuepfe(za, term, op1);
        if (LinksKlammern(op1, op3)) {
            Klammere(term, Klammer::Geschweift);
        }
        term = Verknuepfe(term, zd, op3);
        const std::int32_t innen = Rechne(b, c, op2, gueltig);
        return Rechne(Rechne(a, innen, op1, gueltig), d, op3, gueltig);
    }
    default: { // 4, and any shape byte outside 0..4, as the tree drawing does: a op1 ((b op2 c) op3
               // d)
        term = Verknuepfe(zb, zc, op2);
        if (LinksKlammern(op2, op3)) {
            Klammere(term, Klammer::Eckig);
        }
        term = Verknuepfe(term, zd, op3);
        if (RechtsKlammern(op1, op3)) {
            Klammere(term, Klammer::Geschweift);
        }
        term = Verknuepfe(za, term, op1);
        const std::int32_t innen = Rechne(b, c, op2, gueltig);
        return Rechne(a, Rechne(innen, d, op3, gueltig), op1, gueltig);
    }
    }
}

} // namespace minurix

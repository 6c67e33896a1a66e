// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/aufgabe.h"
#include "engine/term.h"

#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reads a term text the way a pupil does, independently of how BaueTerm grouped it: the fuzz
// targets and the soak compare what the text says with what the engine computed.
namespace minurix::termleser {

// Exact value of a text whose divisions need not come out even; the denominator stays positive.
struct Bruch {
    std::int64_t zaehler = 0;
    std::int64_t nenner = 1;

    friend bool operator==(const Bruch&, const Bruch&) = default;
};

namespace detail {

inline Bruch Gekuerzt(std::int64_t zaehler, std::int64_t nenner) {
    if (nenner < 0) {
        zaehler = -zaehler;
        nenner = -nenner;
    }
    const std::int64_t teiler = std::gcd(zaehler, nenner);
    return {zaehler / teiler, nenner / teiler};
}

// Recursive descent over the text with the school order of operations: brackets first, then
// • and : from left to right, then + and – from left to right. Blanks carry no meaning.
class Leser {
public:
    explicit Leser(std::string_view text) : text_(text) {}

    std::optional<Bruch> Ganz() {
        std::optional<Bruch> wert = Summe();
        Leerzeichen();
        if (!wert || pos_ != text_.size()) {
            return std::nullopt;
        }
        return wert;
    }

private:
    std::optional<Bruch> Summe() {
        std::optional<Bruch> links = Produkt();
        while (links) {
            Leerzeichen();
            if (Nimm(Rechenzeichen[0])) {
                links = Verbinde(*links, Produkt(), 0);
            } else if (Nimm(Rechenzeichen[1])) {
                links = Verbinde(*links, Produkt(), 1);
            } else {
                break;
            }
        }
        return links;
    }

    std::optional<Bruch> Produkt() {
        std::optional<Bruch> links = Faktor();
        while (links) {
            Leerzeichen();
            if (Nimm(Rechenzeichen[2])) {
                links = Verbinde(*links, Faktor(), 2);
            } else if (Nimm(Rechenzeichen[3])) {
                links = Verbinde(*links, Faktor(), 3);
            } else {
                break;
            }
        }
        return links;
    }

    // A bare number, a negative number in round brackets, or a group in [ ] or { }.
    std::optional<Bruch> Faktor() {
        Leerzeichen();
        if (Nimm("(-")) {
            const std::optional<std::int64_t> betrag = Ziffern();
            if (!betrag || !Nimm(")")) {
                return std::nullopt;
            }
            return Bruch{-*betrag, 1};
        }
        for (const auto& [auf, zu] : {std::pair{"[", "]"}, std::pair{"{", "}"}}) {
            if (Nimm(auf)) {
                std::optional<Bruch> innen = Summe();
                Leerzeichen();
                if (!innen || !Nimm(zu)) {
                    return std::nullopt;
                }
                return innen;
            }
        }
        const std::optional<std::int64_t> zahl = Ziffern();
        if (!zahl) {
            return std::nullopt;
        }
        return Bruch{*zahl, 1};
    }

    static std::optional<Bruch> Verbinde(const Bruch& x, const std::optional<Bruch>& y, int op) {
        if (!y) {
            return std::nullopt;
        }
        switch (op) {
        case 0:
            return Gekuerzt(x.zaehler * y->nenner + y->zaehler * x.nenner, x.nenner * y->nenner);
        case 1:
            return Gekuerzt(x.zaehler * y->nenner - y->zaehler * x.nenner, x.nenner * y->nenner);
        case 2:
            return Gekuerzt(x.zaehler * y->zaehler, x.nenner * y->nenner);
        default:
            if (y->zaehler == 0) {
                return std::nullopt;
            }
            return Gekuerzt(x.zaehler * y->nenner, x.nenner * y->zaehler);
        }
    }

    // Up to nine digits, so that the arithmetic above cannot overflow for the game's numbers.
    std::optional<std::int64_t> Ziffern() {
        std::int64_t zahl = 0;
        std::size_t anzahl = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9' && anzahl < 9) {
            zahl = zahl * 10 + (text_[pos_] - '0');
            ++pos_;
            ++anzahl;
        }
        if (anzahl == 0) {
            return std::nullopt;
        }
        return zahl;
    }

    void Leerzeichen() {
        while (pos_ < text_.size() && text_[pos_] == ' ') {
            ++pos_;
        }
    }

    bool Nimm(std::string_view stueck) {
        if (text_.substr(pos_, stueck.size()) != stueck) {
            return false;
        }
        pos_ += stueck.size();
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace detail

// The value the text stands for; nothing when it is no well-formed term or divides by zero.
[[nodiscard]] inline std::optional<Bruch> WertDesTexts(std::string_view text) {
    return detail::Leser(text).Ganz();
}

// The text with every bracket piece (" [ ", " ] ", " { ", " } ") taken out; the round brackets of
// negative numbers stay.
[[nodiscard]] inline std::string OhneKlammern(std::string_view text) {
    std::string rest;
    rest.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::string_view stueck = text.substr(pos, 3);
        if (stueck == " [ " || stueck == " ] " || stueck == " { " || stueck == " } ") {
            pos += 3;
        } else {
            rest += text[pos++];
        }
    }
    return rest;
}

// Every bracket is closed by its own kind; round brackets hold only a negative number, square
// ones stand alone or inside curly braces, and curly braces only outermost.
[[nodiscard]] inline bool KlammernStimmen(std::string_view text) {
    std::vector<char> offen;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char zeichen = text[pos];
        if (zeichen == '(') {
            if (text.substr(pos, 2) != "(-" || (!offen.empty() && offen.back() == '(')) {
                return false;
            }
            offen.push_back(zeichen);
        } else if (zeichen == '[') {
            if (!offen.empty() && offen.back() != '{') {
                return false;
            }
            offen.push_back(zeichen);
        } else if (zeichen == '{') {
            if (!offen.empty()) {
                return false;
            }
            offen.push_back(zeichen);
        } else if (zeichen == ')' || zeichen == ']' || zeichen == '}') {
            const char auf = zeichen == ')' ? '(' : zeichen == ']' ? '[' : '{';
            if (offen.empty() || offen.back() != auf) {
                return false;
            }
            offen.pop_back();
        }
    }
    return offen.empty();
}

// What the term must read once its bracket pieces are gone: a rz1 b rz2 c rz3 d, each number as
// ZahlText writes it and each sign between single blanks.
[[nodiscard]] inline std::string Reihenfolge(const Aufgabe& aufgabe) {
    std::string text = ZahlText(aufgabe.a);
    for (const auto& [zeichen, zahl] :
         {std::pair{aufgabe.rz1, aufgabe.b}, std::pair{aufgabe.rz2, aufgabe.c},
          std::pair{aufgabe.rz3, aufgabe.d}}) {
        text.append(" ").append(zeichen).append(" ").append(ZahlText(zahl));
    }
    return text;
}

} // namespace minurix::termleser

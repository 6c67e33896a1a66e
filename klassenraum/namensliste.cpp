// SPDX-License-Identifier: GPL-3.0-or-later
#include "namensliste.h"

#include "lernplattform/zeichen.h"

#include <algorithm>

namespace minurix::klassenraum {

namespace {

constexpr std::string_view bom = "\xEF\xBB\xBF";
// Blanks and tabs trimmed; a carriage return too, as a list typed on Windows ends its lines so.
constexpr std::string_view rand = " \t\r";

// A line of only blanks, tabs or carriage returns gives an empty view, which the caller skips.
std::string_view Getrimmt(std::string_view zeile) {
    const std::size_t anfang = zeile.find_first_not_of(rand);
    if (anfang == std::string_view::npos) {
        return {};
    }
    const std::size_t ende = zeile.find_last_not_of(rand);
    return zeile.substr(anfang, ende - anfang + 1);
}

// Line numbers start at 1 and count empty lines too, so they match the teacher's text.
std::string Zeile(std::size_t nummer) {
    return "Zeile " + std::to_string(nummer) + ": ";
}

std::string Zitiert(std::string_view name) {
    std::string text = "\u201e";
    return text.append(name).append("\u201c");
}

// The reason a trimmed line is no name, or empty for a name.
std::string Fehler(std::string_view name) {
    // Characters are counted as code points, not bytes: "Jürgen" is 7 bytes but 6 characters. The
    // check stops at the first invalid or unprintable character.
    std::size_t zeichen = 0;
    for (std::string_view rest = name; !rest.empty(); ++zeichen) {
        const auto [code, laenge] = ErstesZeichen(rest);
        if (laenge == 0) {
            return "Der Name ist kein g\u00fcltiges UTF-8.";
        }
        if (!Druckbar(code)) {
            return "Der Name enth\u00e4lt ein Steuerzeichen oder ein unsichtbares Zeichen.";
        }
        rest.remove_prefix(laenge);
    }
    if (zeichen > laengsterName) {
        return "Der Name " + Zitiert(name) + " ist l\u00e4nger als " +
               std::to_string(laengsterName) + " Zeichen.";
    }
    return {};
}

} // namespace

std::variant<std::vector<std::string>, std::string> LiesNamensliste(std::string_view text) {
    // A leading UTF-8 byte order mark is dropped so that it does not become part of the first
    // name.
    if (text.starts_with(bom)) {
        text.remove_prefix(bom.size());
    }
    std::vector<std::string> namen;
    std::size_t nummer = 0;
    while (!text.empty()) {
        ++nummer;
        // A last line without a newline gives npos, which is clamped to the text's size. The
        // removal below is clamped the same way so it never runs past the end.
        const std::size_t ende = std::min(text.find('\n'), text.size());
        const std::string_view name = Getrimmt(text.substr(0, ende));
        text.remove_prefix(std::min(ende + 1, text.size()));
        if (name.empty()) {
            continue;
        }
        if (std::string grund = Fehler(name); !grund.empty()) {
            return Zeile(nummer) + grund;
        }
        // Duplicates are compared byte for byte after trimming, so names that differ only in case
        // both stay.
        if (std::find(namen.begin(), namen.end(), name) != namen.end()) {
            return Zeile(nummer) + "Der Name " + Zitiert(name) + " steht schon in der Liste.";
        }
        // The check comes after the line has passed validation and the duplicate check, so only a
        // 61st distinct, valid name fails here.
        if (namen.size() == meisteNamen) {
            return "Die Liste hat mehr als " + std::to_string(meisteNamen) + " Namen.";
        }
        namen.emplace_back(name);
    }
    // Text made only of blank lines, or empty text, is refused.
    if (namen.empty()) {
        return std::string("Die Liste enth\u00e4lt keinen Namen.");
    }
    return namen;
}

} // namespace minurix::klassenraum

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lehrkraftkonto.h"

#include "geheimnis.h"
#include "passworteingabe.h"

#include <algorithm>
#include <cstdio>

namespace minurix::klassenserver {

namespace {

// Compared with the password's size(), which counts bytes and not characters.
constexpr std::size_t kMindestlaenge = 8;

// Gives back the status it was handed, so each failure can be reported and returned in one
// statement.
int Melde(const std::string& text, int status) {
    std::fprintf(stderr, "minurix-klassenraum: %s\n", text.c_str());
    return status;
}

} // namespace

int RichteLehrkraftEin(klassenraum::Speicher& speicher, const std::string& name) {
    // Bytes below 0x20 and DEL count as control characters; the bytes of UTF-8 multibyte letters
    // are 0x80 or above and pass.
    const bool steuerzeichen = std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    // The login reads at most 200 bytes of a name.
    if (name.empty() || name.size() > 200 || steuerzeichen) {
        return Melde("Der Name der Lehrkraft muss 1 bis 200 Bytes ohne Steuerzeichen haben.", 2);
    }
    const auto passwort = FragePasswort("Passwort f\u00fcr \u201e" + name + "\u201c: ");
    // No value means the input ended before a password came.
    if (!passwort) {
        return Melde("Kein Passwort eingegeben.", 1);
    }
    const auto wieder = FragePasswort("Noch einmal: ");
    if (!wieder || *wieder != *passwort) {
        return Melde("Die beiden Passw\u00f6rter sind nicht gleich; nichts ge\u00e4ndert.", 1);
    }
    // The length is checked only after both entries match, so a short password is reported as
    // short and not as a mismatch.
    if (passwort->size() < kMindestlaenge) {
        return Melde("Das Passwort muss mindestens 8 Zeichen haben; nichts ge\u00e4ndert.", 1);
    }
    const auto hash = PasswortHash(*passwort);
    // When creation does not succeed, the name is looked up: an existing teacher gets the new
    // hash, and if no teacher has the name the run ends with 1.
    if (speicher.LegeLehrkraftAn(name, hash)) {
        std::printf("Die Lehrkraft \u201e%s\u201c ist angelegt.\n", name.c_str());
        return 0;
    }
    const auto lehrkraft = speicher.LehrkraftNamens(name);
    if (!lehrkraft) {
        return Melde("Die Lehrkraft lie\u00df sich nicht anlegen.", 1);
    }
    speicher.SetzePasswort(lehrkraft->id, hash);
    std::printf("Das Passwort von \u201e%s\u201c ist neu gesetzt.\n", name.c_str());
    return 0;
}

} // namespace minurix::klassenserver

// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/aufgabe.h"
#include "scoring/antwort.h"
#include "scoring/spielstand.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace minurix;

// The accepted form, read by other means: blanks, at most one sign, then only decimal digits,
// and the number within 32 bits.
std::optional<std::int32_t> Erwartet(std::string_view text) {
    const std::size_t anfang = std::min(text.find_first_not_of(' '), text.size());
    std::string_view rest = text.substr(anfang);
    bool negativ = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negativ = rest.front() == '-';
        rest.remove_prefix(1);
    }
    auto istZiffer = [](char zeichen) { return zeichen >= '0' && zeichen <= '9'; };
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), istZiffer)) {
        return std::nullopt;
    }
    const std::string zahlText = (negativ ? "-" : "") + std::string(rest);
    std::int32_t zahl = 0;
    const auto [ende, fehler] =
        std::from_chars(zahlText.data(), zahlText.data() + zahlText.size(), zahl);
    if (fehler != std::errc{} || ende != zahlText.data() + zahlText.size()) {
        return std::nullopt;
    }
    return zahl;
}

// The level table, written out on its own.
std::int32_t StufeZu(std::int32_t punkte) {
    std::int32_t stufe = 1;
    for (const std::int32_t ab : {12, 25, 75, 500}) { // the least points of levels 2..5
        stufe += punkte >= ab ? 1 : 0;
    }
    return stufe;
}

void Verlange(bool bedingung, const char* regel, std::string_view antwort, std::int32_t wert,
              const Spielstand& vorher, const Spielstand& nachher) {
    if (bedingung) {
        return;
    }
    std::fprintf(stderr,
                 "%s\n  answer of %zu bytes, correct value %d\n  before: punkte %d stufe %d "
                 "versuch %u\n  after:  punkte %d stufe %d versuch %u\n",
                 regel, antwort.size(), wert, vorher.punkte, vorher.stufe, vorher.versuch,
                 nachher.punkte, nachher.stufe, nachher.versuch);
    std::abort();
}

// A correct value is one that an exercise can have: four numbers of at most 22 in magnitude
// give at most 22^4.
constexpr std::int32_t GroessterWert = 22 * 22 * 22 * 22;

} // namespace

// The whole input is an answer text for the conversion. Then its last bytes set up one check
// in a running game (points below 500, since the game is over at 500; attempt 1..3; operators
// 0..3; a value an exercise can have) and the bytes before them are the answer typed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view ganz(reinterpret_cast<const char*>(daten), groesse);
    const std::optional<std::int32_t> gewandelt = WandleAntwort(ganz);
    if (gewandelt != Erwartet(ganz)) {
        std::fprintf(stderr, "WandleAntwort of a %zu-byte text: %s, expected %s\n", groesse,
                     gewandelt ? std::to_string(*gewandelt).c_str() : "no number",
                     Erwartet(ganz) ? std::to_string(*Erwartet(ganz)).c_str() : "no number");
        std::abort();
    }

    FuzzedDataProvider eingabe(daten, groesse);
    Spielstand stand;
    stand.punkte = eingabe.ConsumeIntegralInRange<std::int32_t>(0, 499);
    stand.stufe = StufeZu(stand.punkte);
    stand.versuch = eingabe.ConsumeIntegralInRange<std::uint8_t>(1, 3);
    Aufgabe aufgabe;
    aufgabe.op1 = eingabe.ConsumeIntegralInRange<std::uint8_t>(0, 3);
    aufgabe.op2 = eingabe.ConsumeIntegralInRange<std::uint8_t>(0, 3);
    aufgabe.op3 = eingabe.ConsumeIntegralInRange<std::uint8_t>(0, 3);
    const bool getroffen = eingabe.ConsumeBool();
    std::int32_t wert = eingabe.ConsumeIntegralInRange<std::int32_t>(-GroessterWert, GroessterWert);
    const std::string antwort = eingabe.ConsumeRemainingBytesAsString();
    // Half the checks take the typed number as the correct value, so that correct answers of
    // every size are reached without the fuzzer having to match the value's bytes to its text.
    if (const std::int32_t zahl = Erwartet(antwort).value_or(0);
        getroffen && zahl >= -GroessterWert && zahl <= GroessterWert) {
        wert = zahl;
    }

    const Spielstand vorher = stand;
    const Urteil urteil = PruefeAntwort(stand, aufgabe, antwort, wert);
    const bool richtig = Erwartet(antwort).value_or(0) == wert;
    auto verlange = [&](bool bedingung, const char* regel) {
        Verlange(bedingung, regel, antwort, wert, vorher, stand);
    };

    verlange(stand.punkte >= 0, "the points became negative");
    verlange(stand.stufe == StufeZu(stand.punkte), "the level does not follow the points");
    verlange(richtig == (urteil == Urteil::Richtig), "the answer was judged wrongly");
    if (richtig) {
        verlange(stand.punkte >= vorher.punkte, "a correct answer cost points");
        verlange(stand.versuch == vorher.versuch, "a correct answer moved the attempt");
    } else {
        verlange(stand.punkte <= vorher.punkte, "a wrong answer earned points");
        const bool letzter = vorher.versuch == 3;
        verlange(urteil == (letzter ? Urteil::FalschVorbei : Urteil::FalschNochmal),
                 "a wrong answer did not end the exercise exactly on the third attempt");
        verlange(stand.versuch == (letzter ? 3 : vorher.versuch + 1),
                 "a wrong answer did not move to the next attempt");
    }
    return 0;
}

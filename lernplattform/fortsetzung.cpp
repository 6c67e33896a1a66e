// SPDX-License-Identifier: GPL-3.0-or-later
#include "fortsetzung.h"

#include "engine/aufgabe.h"
#include "engine/term.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <utility>
#include <vector>

namespace minurix {

namespace {

// The first word names the format; another version's text is not read.
constexpr std::string_view kennung = "MX1";

// Far beyond any class's use, and short enough that a count never runs over.
constexpr std::int32_t meisteZahl = 1'000'000'000;

// The engine draws numbers from -22 to 21 at level 4, the widest.
constexpr std::int32_t groessteZahl = 22;

// A kind keeps its last 3 practice results; 3 without success make it rest for 4 exercises.
constexpr std::size_t bewerteteUebungen = 3;
// Upper bounds the reader accepts: at most 2 failures counted, a rest ending at most 4 exercises
// after gestellt, and a lost exercise coming back at most 3 after it.
constexpr int ohneErfolgHoechstens = 2;
constexpr int ruheHoechstens = 4;
constexpr int wiederkehrHoechstens = 3;

// Builds the text as numbers separated by single blanks; Wort adds no blank, so it only fits at
// the start, as the format word does: "MX1" then Zahl(4) gives "MX1 4".
class Schreiber {
public:
    void Zahl(std::int64_t zahl) {
        if (!text_.empty()) {
            text_ += ' ';
        }
        text_ += std::to_string(zahl);
    }
    void Wort(std::string_view wort) { text_ += wort; }
    // Callable only on an rvalue, so the text is moved out once at the end.
    [[nodiscard]] std::string Text() && { return std::move(text_); }

private:
    std::string text_;
};

// The words of the text, each an integer in a range; any fault ends the reading.
class Leser {
public:
    // Splits at every single blank, so two blanks in a row or a blank at either end leave an empty
    // word that no check accepts; "MX1 2" gives the words MX1 and 2, and an empty text gives one
    // empty word.
    explicit Leser(std::string_view text) {
        std::size_t anfang = 0;
        while (anfang <= text.size()) {
            const std::size_t ende = std::min(text.find(' ', anfang), text.size());
            woerter_.push_back(text.substr(anfang, ende - anfang));
            anfang = ende + 1;
        }
    }

    [[nodiscard]] bool Wort(std::string_view erwartet) {
        return ort_ < woerter_.size() && woerter_[ort_++] == erwartet;
    }

    // An integer in von..bis, written as the writer writes it: no sign but a minus, no leading
    // zero, no blank.
    [[nodiscard]] std::optional<std::int64_t> Zahl(std::int64_t von, std::int64_t bis) {
        if (ort_ >= woerter_.size()) {
            return std::nullopt;
        }
        const std::string_view wort = woerter_[ort_++];
        std::int64_t zahl = 0;
        const auto [ende, fehler] = std::from_chars(wort.data(), wort.data() + wort.size(), zahl);
        // The round trip through std::to_string rejects every spelling the writer never makes:
        // "05" and "-0" fail there, "+5" and a value beyond 64 bits already fail in from_chars.
        if (fehler != std::errc{} || ende != wort.data() + wort.size() ||
            std::to_string(zahl) != wort || zahl < von || zahl > bis) {
            return std::nullopt;
        }
        return zahl;
    }

    // True only when every word was taken, so trailing words, or the empty word a trailing blank
    // leaves, reject the text.
    [[nodiscard]] bool AmEnde() const { return ort_ == woerter_.size(); }

private:
    std::vector<std::string_view> woerter_;
    std::size_t ort_ = 0;
};

// Eleven numbers per kind in a fixed order; the optional due point is a flag plus its value,
// written 0 when empty, and the recent results fill three slots with the unused ones 0, e.g.
// results {true, false} give 2 1 0 0.
void SchreibeArt(Schreiber& schreiber, const Planstand::Art& art) {
    schreiber.Zahl(art.faelligSeit ? 1 : 0);
    schreiber.Zahl(art.faelligSeit.value_or(0));
    schreiber.Zahl(art.fruehestens);
    schreiber.Zahl(art.zuletztGeuebt);
    schreiber.Zahl(static_cast<std::int64_t>(art.zuletzt.size()));
    for (std::size_t i = 0; i < bewerteteUebungen; ++i) {
        schreiber.Zahl(i < art.zuletzt.size() && art.zuletzt[i] ? 1 : 0);
    }
    schreiber.Zahl(art.ohneErfolg);
    schreiber.Zahl(art.ruhtBis);
    schreiber.Zahl(art.jeFaellig ? 1 : 0);
}

// Reads what SchreibeArt writes, each number bounded by gestellt, the count of exercises posted:
// with gestellt 0 the due point must be 0, zuletztGeuebt -1, and fruehestens 0 or 1.
std::optional<Planstand::Art> LiesArt(Leser& leser, int gestellt) {
    Planstand::Art art;
    const auto faellig = leser.Zahl(0, 1);
    const auto seit = leser.Zahl(0, std::max(gestellt - 1, 0));
    const auto fruehestens = leser.Zahl(0, gestellt + 1);
    const auto zuletztGeuebt = leser.Zahl(-1, gestellt - 1);
    const auto anzahl = leser.Zahl(0, bewerteteUebungen);
    // Only the writer's form of an empty due point is taken, a 0 after the flag 0, so each state
    // has a single text.
    if (!faellig || !seit || !fruehestens || !zuletztGeuebt || !anzahl ||
        (*faellig == 0 && *seit != 0)) {
        return std::nullopt;
    }
    if (*faellig == 1) {
        art.faelligSeit = static_cast<int>(*seit);
    }
    art.fruehestens = static_cast<int>(*fruehestens);
    art.zuletztGeuebt = static_cast<int>(*zuletztGeuebt);
    for (std::size_t i = 0; i < bewerteteUebungen; ++i) {
        const auto richtig = leser.Zahl(0, 1);
        // Slots past the count must be 0, as the writer pads them, and only those within it become
        // results.
        if (!richtig || (i >= static_cast<std::size_t>(*anzahl) && *richtig != 0)) {
            return std::nullopt;
        }
        if (i < static_cast<std::size_t>(*anzahl)) {
            art.zuletzt.push_back(*richtig == 1);
        }
    }
    const auto ohneErfolg = leser.Zahl(0, ohneErfolgHoechstens);
    const auto ruhtBis = leser.Zahl(0, gestellt + ruheHoechstens);
    const auto jeFaellig = leser.Zahl(0, 1);
    // A kind that is due was due once.
    if (!ohneErfolg || !ruhtBis || !jeFaellig || (art.faelligSeit && *jeFaellig == 0)) {
        return std::nullopt;
    }
    art.ohneErfolg = static_cast<int>(*ohneErfolg);
    art.ruhtBis = static_cast<int>(*ruhtBis);
    art.jeFaellig = *jeFaellig == 1;
    return art;
}

// Ten numbers: a to d, the three operators, the shape, the value and the point from which it comes
// back; the operator signs rz1..rz3 are not written but rebuilt from the operators when read.
void SchreibeWartend(Schreiber& schreiber, const Planstand::Wartend& wartend) {
    const Aufgabe& aufgabe = wartend.aufgabe;
    for (const std::int64_t zahl :
         {std::int64_t{aufgabe.a}, std::int64_t{aufgabe.b}, std::int64_t{aufgabe.c},
          std::int64_t{aufgabe.d}, std::int64_t{aufgabe.op1}, std::int64_t{aufgabe.op2},
          std::int64_t{aufgabe.op3}, std::int64_t{aufgabe.baumTyp}, std::int64_t{wartend.wert},
          std::int64_t{wartend.ab}}) {
        schreiber.Zahl(zahl);
    }
}

// Reads the ten numbers back and accepts the exercise only if the engine, working it again, gets
// an even result equal to the stored value.
std::optional<Planstand::Wartend> LiesWartend(Leser& leser, int gestellt) {
    // The four numbers, the three operators and the tree's shape, in this order.
    constexpr std::array<std::pair<std::int64_t, std::int64_t>, 8> bereiche{{
        {-groessteZahl, groessteZahl},
        {-groessteZahl, groessteZahl},
        {-groessteZahl, groessteZahl},
        {-groessteZahl, groessteZahl},
        {0, 3},
        {0, 3},
        {0, 3},
        {0, 4},
    }};
    std::array<std::int64_t, bereiche.size()> werte{};
    for (std::size_t i = 0; i < bereiche.size(); ++i) {
        const auto wert = leser.Zahl(bereiche[i].first, bereiche[i].second);
        if (!wert) {
            return std::nullopt;
        }
        werte[i] = *wert;
    }
    // Any 32-bit value passes here; the check against BaueTerm below is what bounds it.
    const auto wert = leser.Zahl(INT32_MIN, INT32_MAX);
    const auto ab = leser.Zahl(0, gestellt + wiederkehrHoechstens);
    if (!wert || !ab) {
        return std::nullopt;
    }
    Planstand::Wartend wartend;
    Aufgabe& aufgabe = wartend.aufgabe;
    aufgabe.a = static_cast<std::int32_t>(werte[0]);
    aufgabe.b = static_cast<std::int32_t>(werte[1]);
    aufgabe.c = static_cast<std::int32_t>(werte[2]);
    aufgabe.d = static_cast<std::int32_t>(werte[3]);
    aufgabe.op1 = static_cast<std::uint8_t>(werte[4]);
    aufgabe.op2 = static_cast<std::uint8_t>(werte[5]);
    aufgabe.op3 = static_cast<std::uint8_t>(werte[6]);
    aufgabe.rz1 = ZeichenVon(aufgabe.op1);
    aufgabe.rz2 = ZeichenVon(aufgabe.op2);
    aufgabe.rz3 = ZeichenVon(aufgabe.op3);
    aufgabe.baumTyp = static_cast<std::uint8_t>(werte[7]);
    // The exercise must be one the game could pose: its divisions even, its value the one given.
    Aufgabe probe = aufgabe;
    std::string term;
    bool gueltig = true;
    // BaueTerm gets a copy, so whatever it does with its argument leaves the exercise as read; an
    // uneven division or a different value rejects the text.
    if (BaueTerm(probe, term, gueltig) != *wert || !gueltig) {
        return std::nullopt;
    }
    wartend.wert = static_cast<std::int32_t>(*wert);
    wartend.ab = static_cast<int>(*ab);
    return wartend;
}

} // namespace

// Writes the format word, the lesson, gestellt and the flag, then each kind in the order of
// plan.arten, then the lost exercises; the asserts keep the counts in the range the reader
// accepts.
std::string FortsetzungAlsText(const Fortsetzung& fortsetzung) {
    const Planstand& plan = fortsetzung.plan;
    assert(fortsetzung.sitzung >= 1 && fortsetzung.sitzung <= meisteZahl);
    assert(plan.gestellt >= 0 && plan.gestellt <= meisteZahl);
    Schreiber schreiber;
    schreiber.Wort(kennung);
    schreiber.Zahl(fortsetzung.sitzung);
    schreiber.Zahl(plan.gestellt);
    schreiber.Zahl(plan.letzteGeuebt ? 1 : 0);
    for (const Planstand::Art& art : plan.arten) {
        SchreibeArt(schreiber, art);
    }
    // Later lost exercises are dropped from the text, e.g. 10 waiting are written as a count of 8
    // and the first eight.
    const std::size_t wartende = std::min(plan.wiederholungen.size(), wartendeInDerFortsetzung);
    schreiber.Zahl(static_cast<std::int64_t>(wartende));
    for (std::size_t i = 0; i < wartende; ++i) {
        SchreibeWartend(schreiber, plan.wiederholungen[i]);
    }
    return std::move(schreiber).Text();
}

// Checks the length before splitting, then reads in the writer's order; the kinds come after
// gestellt because their bounds depend on it.
std::optional<Fortsetzung> FortsetzungAus(std::string_view text) {
    if (text.size() > laengsteFortsetzung) {
        return std::nullopt;
    }
    Leser leser(text);
    Fortsetzung fortsetzung;
    const bool kopf = leser.Wort(kennung);
    const auto sitzung = leser.Zahl(1, meisteZahl);
    const auto gestellt = leser.Zahl(0, meisteZahl);
    const auto letzteGeuebt = leser.Zahl(0, 1);
    if (!kopf || !sitzung || !gestellt || !letzteGeuebt) {
        return std::nullopt;
    }
    fortsetzung.plan.letzteGeuebt = *letzteGeuebt == 1;
    fortsetzung.sitzung = static_cast<std::int32_t>(*sitzung);
    Planstand& plan = fortsetzung.plan;
    plan.gestellt = static_cast<int>(*gestellt);
    // Fills the plan's own kinds in order, so the text must hold as many kinds as a fresh plan
    // has.
    for (Planstand::Art& art : plan.arten) {
        auto gelesen = LiesArt(leser, plan.gestellt);
        if (!gelesen) {
            return std::nullopt;
        }
        art = std::move(*gelesen);
    }
    const auto wartende = leser.Zahl(0, wartendeInDerFortsetzung);
    if (!wartende) {
        return std::nullopt;
    }
    for (std::int64_t i = 0; i < *wartende; ++i) {
        auto wartend = LiesWartend(leser, plan.gestellt);
        if (!wartend) {
            return std::nullopt;
        }
        plan.wiederholungen.push_back(*wartend);
    }
    if (!leser.AmEnde()) {
        return std::nullopt;
    }
    return fortsetzung;
}

} // namespace minurix

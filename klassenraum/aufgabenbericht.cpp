// SPDX-License-Identifier: GPL-3.0-or-later
#include "aufgabenbericht.h"

#include "jsontext.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace minurix::klassenraum {

namespace {

// In the order of Anlass.
constexpr std::array<std::string_view, 3> anlassWoerter{"gewoehnlich", "uebung", "wiederholung"};
// AnlassWort indexes this table by the enumerator's value, so the build fails if the table's size
// and Anlass::Wiederholung no longer agree.
static_assert(anlassWoerter.size() == static_cast<std::size_t>(Anlass::Wiederholung) + 1);

// In the order of Uebungsart.
constexpr std::array<std::string_view, anzahlUebungsarten> artWoerter{
    "vorzeichenregel", "minusnegativ", "plusnegativ", "reihenfolge"};

// A linear search that turns the index of the first matching word into the enumerator, so a
// table's order must follow its enumeration; an unknown word, the empty one included, gives
// nullopt.
template <typename Art, std::size_t anzahl>
std::optional<Art> AusWort(const std::array<std::string_view, anzahl>& woerter,
                           std::string_view wort) {
    for (std::size_t i = 0; i < woerter.size(); ++i) {
        if (woerter[i] == wort) {
            return static_cast<Art>(i);
        }
    }
    return std::nullopt;
}

// A JSON object written field by field, objects and lists within it opened and closed in turn.
class Schreiber {
public:
    void Zahl(std::string_view name, std::int64_t zahl) {
        Feld(name);
        text_ += std::to_string(zahl);
    }
    void Text(std::string_view name, std::string_view text) {
        Feld(name);
        HaengeJsonTextAn(text_, text);
    }
    void Zahlen(std::string_view name, std::initializer_list<std::int64_t> zahlen) {
        Auf(name, '[');
        for (const std::int64_t zahl : zahlen) {
            Trenner();
            text_ += std::to_string(zahl);
        }
        Zu(']');
    }
    // A field whose value opens here: an object or list; an empty name opens an element of a list.
    void Auf(std::string_view name, char klammer) {
        if (name.empty()) {
            Trenner();
        } else {
            Feld(name);
        }
        text_ += klammer;
        // Right after an opening bracket the next element must not be preceded by a comma.
        erstes_ = true;
    }
    void Zu(char klammer) {
        text_ += klammer;
        // A closed object or list counts as an element of the enclosing one, so the field after it
        // gets its comma: after Zu('}') for "aufgabe", "stufe" is written as ,"stufe":.
        erstes_ = false;
    }
    [[nodiscard]] std::string Ergebnis() && { return std::move(text_); }

private:
    // Writes a comma before every element except the first of the current object or list; erstes_
    // starts true, so the outermost "{" in BerichtAlsJson gets none.
    void Trenner() {
        if (!erstes_) {
            text_ += ',';
        }
        erstes_ = false;
    }
    void Feld(std::string_view name) {
        Trenner();
        HaengeJsonTextAn(text_, name);
        text_ += ':';
    }

    std::string text_;
    bool erstes_ = true;
};

} // namespace

std::string_view AnlassWort(Anlass anlass) {
    // at() throws std::out_of_range for a value outside the table instead of reading past it.
    return anlassWoerter.at(static_cast<std::size_t>(anlass));
}

std::optional<Anlass> AnlassAusWort(std::string_view wort) {
    return AusWort<Anlass>(anlassWoerter, wort);
}

std::string_view ArtWort(Uebungsart art) {
    return artWoerter.at(static_cast<std::size_t>(art));
}

std::optional<Uebungsart> ArtAusWort(std::string_view wort) {
    return AusWort<Uebungsart>(artWoerter, wort);
}

std::string BerichtAlsJson(const Aufgabenbericht& bericht) {
    const Aufgabe& aufgabe = bericht.aufgabe;
    Schreiber s;
    s.Auf("", '{');
    s.Text("id", bericht.id);
    s.Auf("aufgabe", '{');
    s.Zahlen("zahlen", {aufgabe.a, aufgabe.b, aufgabe.c, aufgabe.d});
    s.Zahlen("operatoren", {aufgabe.op1, aufgabe.op2, aufgabe.op3});
    s.Zahl("baum", aufgabe.baumTyp);
    s.Zu('}');
    s.Zahl("stufe", bericht.stufe);
    s.Zahl("punkte", bericht.punkte);
    s.Text("anlass", AnlassWort(bericht.anlass));
    // "art" is written only when set; the reader takes a missing "art" as none.
    if (bericht.art) {
        s.Text("art", ArtWort(*bericht.art));
    }
    s.Auf("versuche", '[');
    for (const Versuch& versuch : bericht.versuche) {
        s.Auf("", '{');
        s.Text("getippt", versuch.getippt);
        s.Zahl("ms", versuch.ms);
        s.Zu('}');
    }
    s.Zu(']');
    s.Text("plan", bericht.plan);
    s.Text("beginn", bericht.beginn);
    s.Zu('}');
    // Ergebnis is callable only on an rvalue, so the text is moved out, e.g.
    // {"id":"…","aufgabe":{"zahlen":[1,2,3,4],"operatoren":[0,1,2],"baum":0},"stufe":1,…}.
    return std::move(s).Ergebnis();
}

} // namespace minurix::klassenraum

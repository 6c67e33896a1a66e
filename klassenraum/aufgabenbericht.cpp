// SPDX-License-Identifier: GPL-3.0-or-later
#include "aufgabenbericht.h"

#include "jsontext.h"

#include <array>

namespace minurix::klassenraum {

namespace {

// In the order of Anlass.
constexpr std::array<std::string_view, 3> anlassWoerter{"gewoehnlich", "uebung", "wiederholung"};
static_assert(anlassWoerter.size() == static_cast<std::size_t>(Anlass::Wiederholung) + 1);

// In the order of Uebungsart.
constexpr std::array<std::string_view, anzahlUebungsarten> artWoerter{
    "vorzeichenregel", "minusnegativ", "plusnegativ", "reihenfolge"};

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

class Schreiber {
public:
    void Feld(std::string_view name) {
        text_ += erstes_ ? "" : ",";
        erstes_ = false;
        HaengeJsonTextAn(text_, name);
        text_ += ':';
    }
    void Zahl(std::int64_t zahl) { text_ += std::to_string(zahl); }
    void Text(std::string_view text) { HaengeJsonTextAn(text_, text); }
    void Auf(char klammer) {
        text_ += klammer;
        erstes_ = true;
    }
    void Zu(char klammer) {
        text_ += klammer;
        erstes_ = false;
    }
    void Trenner() {
        if (!erstes_) {
            text_ += ',';
        }
        erstes_ = false;
    }
    [[nodiscard]] std::string Ergebnis() && { return std::move(text_); }

private:
    std::string text_;
    bool erstes_ = true;
};

} // namespace

std::string_view AnlassWort(Anlass anlass) {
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
    s.Auf('{');
    s.Feld("id");
    s.Text(bericht.id);
    s.Feld("aufgabe");
    s.Auf('{');
    s.Feld("zahlen");
    s.Auf('[');
    for (const std::int32_t zahl : {aufgabe.a, aufgabe.b, aufgabe.c, aufgabe.d}) {
        s.Trenner();
        s.Zahl(zahl);
    }
    s.Zu(']');
    s.Feld("operatoren");
    s.Auf('[');
    for (const std::uint8_t op : {aufgabe.op1, aufgabe.op2, aufgabe.op3}) {
        s.Trenner();
        s.Zahl(op);
    }
    s.Zu(']');
    s.Feld("baum");
    s.Zahl(aufgabe.baumTyp);
    s.Zu('}');
    s.Feld("stufe");
    s.Zahl(bericht.stufe);
    s.Feld("punkte");
    s.Zahl(bericht.punkte);
    s.Feld("anlass");
    s.Text(AnlassWort(bericht.anlass));
    if (bericht.art) {
        s.Feld("art");
        s.Text(ArtWort(*bericht.art));
    }
    s.Feld("versuche");
    s.Auf('[');
    for (const Versuch& versuch : bericht.versuche) {
        s.Trenner();
        s.Auf('{');
        s.Feld("getippt");
        s.Text(versuch.getippt);
        s.Feld("ms");
        s.Zahl(versuch.ms);
        s.Zu('}');
    }
    s.Zu(']');
    s.Feld("plan");
    s.Text(bericht.plan);
    s.Feld("beginn");
    s.Text(bericht.beginn);
    s.Zu('}');
    return std::move(s).Ergebnis();
}

} // namespace minurix::klassenraum

// SPDX-License-Identifier: GPL-3.0-or-later
#include "berichtleser.h"

#include "lernplattform/fortsetzung.h"
#include "lernplattform/zeichen.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace minurix::klassenraum {

namespace {

using Json = nlohmann::json;

// A fault of the body, with the field it is in; reading stops at the first.
struct Lesefehler {
    // The German sentence that LiesBerichte or LiesBericht returns as the variant's string once
    // reading stops.
    std::string grund;
};

// Wraps a field's path in German quotation marks, e.g. „berichte[0].id“.
std::string Benannt(std::string_view feld) {
    std::string text = "\u201e";
    return text.append(feld).append("\u201c");
}

// The JSON library refuses a body that is not UTF-8 as no JSON at all. So that the reason names
// the field instead, every byte that is no UTF-8 is first written as the escape of U+10FFFF, a
// noncharacter that no page sends, and a text holding it is no UTF-8 to the reader. Outside a
// string the escape is no JSON, as the byte was not.
constexpr char32_t keinUtf8 = 0x10FFFF;
// The JSON escape of U+10FFFF as a surrogate pair; as six-byte escapes the marks keep the marked
// body ASCII where the bad bytes were.
constexpr std::string_view keinUtf8Escape = "\\udbff\\udfff";

// A length of 0 from ErstesZeichen counts as invalid, and so does U+10FFFF itself, so a string
// holding a mark from MitMarken fails here; an empty text passes.
bool IstUtf8(std::string_view text) {
    while (!text.empty()) {
        const auto [zeichen, laenge] = ErstesZeichen(text);
        if (laenge == 0 || zeichen == keinUtf8) {
            return false;
        }
        text.remove_prefix(laenge);
    }
    return true;
}

std::string MitMarken(std::string_view body) {
    std::string markiert;
    while (!body.empty()) {
        const std::size_t laenge = ErstesZeichen(body).second;
        if (laenge == 0) {
            markiert += keinUtf8Escape;
            body.remove_prefix(1);
        } else {
            markiert += body.substr(0, laenge);
            body.remove_prefix(laenge);
        }
    }
    return markiert;
}

// Exactly 32 characters, each 0-9 or a-f; uppercase hex digits are refused.
bool IstId(std::string_view id) {
    if (id.size() != idLaenge) {
        return false;
    }
    for (const char zeichen : id) {
        if (!((zeichen >= '0' && zeichen <= '9') || (zeichen >= 'a' && zeichen <= 'f'))) {
            return false;
        }
    }
    return true;
}

// The fields of one object, each looked up by name; the names of the fields make the reasons.
class Objekt {
public:
    // Keeps only a reference to the JSON value, which must outlive the Objekt; wurzel does in
    // LiesBerichte and LiesBericht.
    Objekt(const Json& wert, std::string pfad) : wert_(wert), pfad_(std::move(pfad)) {}

    // With pfad_ "berichte[2]" and feld "id" this gives "berichte[2].id"; at the top level, where
    // pfad_ is empty, just "id".
    [[nodiscard]] std::string Pfad(std::string_view feld) const {
        return pfad_.empty() ? std::string(feld) : pfad_ + "." + std::string(feld);
    }

    [[nodiscard]] const Json* Vielleicht(std::string_view feld) const {
        const auto stelle = wert_.find(feld);
        return stelle == wert_.end() ? nullptr : &*stelle;
    }

    // A missing field throws with its full path, so the reason points into the nested report.
    [[nodiscard]] const Json& Feld(std::string_view feld) const {
        const Json* wert = Vielleicht(feld);
        if (wert == nullptr) {
            throw Lesefehler{"Das Feld " + Benannt(Pfad(feld)) + " fehlt."};
        }
        return *wert;
    }

private:
    const Json& wert_;
    std::string pfad_;
};

// The library keeps non-negative integers as unsigned, so those are checked against bis alone;
// every von passed in this file is 0 or below. A floating value such as 3.0 is no integer and
// fails, with the same reason as one out of range.
std::int64_t GanzeZahl(const Json& wert, const std::string& pfad, std::int64_t von,
                       std::int64_t bis) {
    const std::string grund = "Das Feld " + Benannt(pfad) + " muss eine ganze Zahl von " +
                              std::to_string(von) + " bis " + std::to_string(bis) + " sein.";
    if (wert.is_number_unsigned()) {
        const auto zahl = wert.get<std::uint64_t>();
        if (zahl > static_cast<std::uint64_t>(bis)) {
            throw Lesefehler{grund};
        }
        return static_cast<std::int64_t>(zahl);
    }
    if (!wert.is_number_integer()) {
        throw Lesefehler{grund};
    }
    const auto zahl = wert.get<std::int64_t>();
    if (zahl < von || zahl > bis) {
        throw Lesefehler{grund};
    }
    return zahl;
}

// Bounded by the target type, so the cast cannot narrow: for std::uint8_t 256 is refused, not
// wrapped to 0.
template <typename Zahl> Zahl Zahlfeld(const Json& wert, const std::string& pfad) {
    return static_cast<Zahl>(
        GanzeZahl(wert, pfad, std::numeric_limits<Zahl>::min(), std::numeric_limits<Zahl>::max()));
}

// A string of UTF-8 of at most hoechstens bytes.
std::string Text(const Json& wert, const std::string& pfad, std::size_t hoechstens) {
    // Type first, then length in bytes, then UTF-8, so a too-long text is reported as too long
    // even if it is also invalid.
    if (!wert.is_string()) {
        throw Lesefehler{"Das Feld " + Benannt(pfad) + " muss ein Text sein."};
    }
    const auto& text = wert.get_ref<const std::string&>();
    if (text.size() > hoechstens) {
        throw Lesefehler{"Das Feld " + Benannt(pfad) + " ist l\u00e4nger als " +
                         std::to_string(hoechstens) + " Bytes."};
    }
    if (!IstUtf8(text)) {
        throw Lesefehler{"Das Feld " + Benannt(pfad) + " ist kein g\u00fcltiges UTF-8."};
    }
    return text;
}

const Json& Liste(const Json& wert, const std::string& pfad) {
    if (!wert.is_array()) {
        throw Lesefehler{"Das Feld " + Benannt(pfad) + " muss eine Liste sein."};
    }
    return wert;
}

// A list of exactly anzahl elements.
const Json& Liste(const Json& wert, const std::string& pfad, std::size_t anzahl) {
    // The reason speaks of numbers because both lists read with a count, "zahlen" and
    // "operatoren", hold numbers.
    if (!wert.is_array() || wert.size() != anzahl) {
        throw Lesefehler{"Das Feld " + Benannt(pfad) + " muss eine Liste von " +
                         std::to_string(anzahl) + " Zahlen sein."};
    }
    return wert;
}

Objekt AlsObjekt(const Json& wert, const std::string& pfad) {
    if (!wert.is_object()) {
        throw Lesefehler{"Das Feld " + Benannt(pfad) + " muss ein Objekt sein."};
    }
    return {wert, pfad};
}

Aufgabe LiesAufgabe(const Objekt& objekt) {
    Aufgabe aufgabe;
    const std::string zahlenPfad = objekt.Pfad("zahlen");
    const Json& zahlen = Liste(objekt.Feld("zahlen"), zahlenPfad, 4);
    // Pointers to the fields let one loop fill a, b, c, d in the list's order.
    std::int32_t* const ziele[] = {&aufgabe.a, &aufgabe.b, &aufgabe.c, &aufgabe.d};
    for (std::size_t i = 0; i < 4; ++i) {
        *ziele[i] = Zahlfeld<std::int32_t>(zahlen[i], zahlenPfad + "[" + std::to_string(i) + "]");
    }
    const std::string operatorenPfad = objekt.Pfad("operatoren");
    const Json& operatoren = Liste(objekt.Feld("operatoren"), operatorenPfad, 3);
    std::uint8_t* const ops[] = {&aufgabe.op1, &aufgabe.op2, &aufgabe.op3};
    for (std::size_t i = 0; i < 3; ++i) {
        *ops[i] =
            Zahlfeld<std::uint8_t>(operatoren[i], operatorenPfad + "[" + std::to_string(i) + "]");
    }
    // The rz fields are derived from the operators and never read from the body.
    aufgabe.rz1 = ZeichenVon(aufgabe.op1);
    aufgabe.rz2 = ZeichenVon(aufgabe.op2);
    aufgabe.rz3 = ZeichenVon(aufgabe.op3);
    aufgabe.baumTyp = Zahlfeld<std::uint8_t>(objekt.Feld("baum"), objekt.Pfad("baum"));
    return aufgabe;
}

// A non-string and an unknown word get the same reason.
template <typename Art>
Art Wort(const Json& wert, const std::string& pfad,
         std::optional<Art> (*ausWort)(std::string_view)) {
    if (wert.is_string()) {
        if (const std::optional<Art> art = ausWort(wert.get_ref<const std::string&>())) {
            return *art;
        }
    }
    throw Lesefehler{"Das Feld " + Benannt(pfad) + " nennt keine bekannte Art."};
}

// Fields are read in this order and the first fault thrown ends the report; only type and bounds
// are checked here, so stufe and punkte may be any 32-bit value.
Aufgabenbericht BerichtAus(const Objekt& objekt) {
    Aufgabenbericht bericht;
    // Text caps the length at 32 bytes; IstId then requires exactly 32 lowercase hex digits.
    bericht.id = Text(objekt.Feld("id"), objekt.Pfad("id"), idLaenge);
    if (!IstId(bericht.id)) {
        throw Lesefehler{"Das Feld " + Benannt(objekt.Pfad("id")) +
                         " muss aus 32 Hexadezimalziffern in Kleinbuchstaben bestehen."};
    }
    bericht.aufgabe = LiesAufgabe(AlsObjekt(objekt.Feld("aufgabe"), objekt.Pfad("aufgabe")));
    bericht.stufe = Zahlfeld<std::int32_t>(objekt.Feld("stufe"), objekt.Pfad("stufe"));
    bericht.punkte = Zahlfeld<std::int32_t>(objekt.Feld("punkte"), objekt.Pfad("punkte"));
    bericht.anlass = Wort<Anlass>(objekt.Feld("anlass"), objekt.Pfad("anlass"), &AnlassAusWort);
    // "art" is optional, but if present it must name a known kind; a JSON null counts as present
    // and is refused.
    if (const Json* art = objekt.Vielleicht("art")) {
        bericht.art = Wort<Uebungsart>(*art, objekt.Pfad("art"), &ArtAusWort);
    }
    const std::string versuchePfad = objekt.Pfad("versuche");
    // Any number of attempts is accepted here, none included.
    const Json& versuche = Liste(objekt.Feld("versuche"), versuchePfad);
    for (std::size_t i = 0; i < versuche.size(); ++i) {
        const Objekt versuch = AlsObjekt(versuche[i], versuchePfad + "[" + std::to_string(i) + "]");
        bericht.versuche.push_back(
            {Text(versuch.Feld("getippt"), versuch.Pfad("getippt"), laengsteEingabe),
             GanzeZahl(versuch.Feld("ms"), versuch.Pfad("ms"), 0, laengsteBedenkzeit)});
    }
    bericht.plan = Text(objekt.Feld("plan"), objekt.Pfad("plan"), laengsteFortsetzung);
    bericht.beginn = Text(objekt.Feld("beginn"), objekt.Pfad("beginn"), laengsterBeginn);
    return bericht;
}

Json Geparst(std::string_view text) {
    // With exceptions off a parse error gives a discarded value; valid UTF-8 is parsed in place,
    // and only a body with invalid bytes is copied with marks.
    return IstUtf8(text) ? Json::parse(text.begin(), text.end(), nullptr, false)
                         : Json::parse(MitMarken(text), nullptr, false);
}

} // namespace

std::variant<std::vector<Aufgabenbericht>, std::string> LiesBerichte(std::string_view body) {
    // The size is checked before parsing, so no body above 64 KiB is parsed.
    if (body.size() > groessteAnfrage) {
        return "Die Anfrage ist gr\u00f6\u00dfer als 64 KiB.";
    }
    const Json wurzel = Geparst(body);
    if (wurzel.is_discarded()) {
        return std::string("Die Anfrage ist kein g\u00fcltiges JSON.");
    }
    if (!wurzel.is_object()) {
        return std::string("Die Anfrage muss ein JSON-Objekt sein.");
    }
    try {
        const Objekt anfrage(wurzel, "");
        const Json& liste = Liste(anfrage.Feld("berichte"), "berichte");
        // A list of more than 50 is refused before any report is read.
        if (liste.size() > meisteBerichte) {
            return "Die Anfrage hat mehr als " + std::to_string(meisteBerichte) + " Berichte.";
        }
        std::vector<Aufgabenbericht> berichte;
        berichte.reserve(liste.size());
        for (std::size_t i = 0; i < liste.size(); ++i) {
            berichte.push_back(
                BerichtAus(AlsObjekt(liste[i], "berichte[" + std::to_string(i) + "]")));
        }
        return berichte;
    } catch (const Lesefehler& fehler) {
        return fehler.grund;
    }
}

std::variant<Aufgabenbericht, std::string> LiesBericht(std::string_view json) {
    if (json.size() > groessteAnfrage) {
        return "Der Bericht ist gr\u00f6\u00dfer als 64 KiB.";
    }
    const Json wurzel = Geparst(json);
    // Unlike LiesBerichte, bad JSON and a non-object share one reason.
    if (wurzel.is_discarded() || !wurzel.is_object()) {
        return std::string("Der Bericht ist kein JSON-Objekt.");
    }
    try {
        return BerichtAus(Objekt(wurzel, ""));
    } catch (const Lesefehler& fehler) {
        return fehler.grund;
    }
}

} // namespace minurix::klassenraum

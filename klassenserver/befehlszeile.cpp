// SPDX-License-Identifier: GPL-3.0-or-later
#include "befehlszeile.h"

#include <charconv>
#include <optional>

namespace minurix::klassenserver {

namespace {

constexpr std::string_view kHilfe =
    "Aufruf: minurix-klassenraum --daten ORDNER [--adresse ADRESSE:PORT | --socket PFAD]\n"
    "                            [--aufbewahrung TT.MM]\n"
    "        minurix-klassenraum --daten ORDNER lehrkraft NAME\n"
    "\n"
    "Der Klassenserver von Minurix: Die Seiten der Sch\u00fclerinnen und Sch\u00fcler melden "
    "jede\nAufgabe, die Lehrkraft sieht ihre Klasse live. nginx steht davor und reicht /api/ "
    "weiter.\n"
    "\n"
    "  --daten ORDNER         die Datenbank in diesem Ordner (wird angelegt)\n"
    "  --adresse ADRESSE:PORT auf dieser Adresse h\u00f6ren (127.0.0.1:8090)\n"
    "  --socket PFAD          statt dessen auf einem Unix-Socket h\u00f6ren\n"
    "  --aufbewahrung TT.MM   das Schuljahr endet an diesem Tag (31.07); \u00e4ltere\n"
    "                         Ergebnisse werden gel\u00f6scht\n"
    "  lehrkraft NAME         ein Konto f\u00fcr eine Lehrkraft anlegen oder ihr Passwort\n"
    "                         neu setzen; das Passwort wird zweimal gefragt\n"
    "  -h, --help             diese Hilfe zeigen und beenden\n"
    "  -v, --version          die Version zeigen und beenden\n";

// The whole text must be a decimal int. Empty text, trailing characters or overflow give nothing.
// A leading minus is accepted here and rejected by the callers' range checks.
std::optional<int> Zahl(std::string_view text) {
    int wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler != std::errc{} || ende != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return wert;
}

// "127.0.0.1:8090" or "[::1]:8090".
bool LiesAdresse(std::string_view text, Serverauftrag& auftrag) {
    // The last colon separates the port, so "[::1]:8090" gives host "[::1]" and port "8090". A
    // colon at the start leaves no host.
    const auto doppelpunkt = text.rfind(':');
    if (doppelpunkt == std::string_view::npos || doppelpunkt == 0) {
        return false;
    }
    auto host = text.substr(0, doppelpunkt);
    // Brackets are removed only when both are present, so "[::1]" becomes "::1".
    if (host.starts_with('[') && host.ends_with(']')) {
        host = host.substr(1, host.size() - 2);
    }
    const auto port = Zahl(text.substr(doppelpunkt + 1));
    // The port must be 0..65535, and the host must not be empty, which refuses "[]:80".
    if (!port || *port < 0 || *port > 65535 || host.empty()) {
        return false;
    }
    auftrag.adresse = std::string(host);
    auftrag.port = static_cast<std::uint16_t>(*port);
    return true;
}

// "TT.MM", a day that every year has.
bool LiesAufbewahrung(std::string_view text, Serverauftrag& auftrag) {
    // February is listed with 29 days but limited to 28 below, so the chosen day exists in every
    // year.
    constexpr int kTage[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const auto punkt = text.find('.');
    if (punkt == std::string_view::npos) {
        return false;
    }
    const auto tag = Zahl(text.substr(0, punkt));
    // "31.07" gives day 31 and month 7. A second dot, as in "1.2.3", makes the month "2.3", which
    // Zahl refuses.
    const auto monat = Zahl(text.substr(punkt + 1));
    if (!tag || !monat || *monat < 1 || *monat > 12 || *tag < 1 ||
        *tag > (*monat == 2 ? 28 : kTage[*monat - 1])) {
        return false;
    }
    auftrag.aufbewahrungTag = *tag;
    auftrag.aufbewahrungMonat = *monat;
    return true;
}

std::string Zitat(std::string_view text) {
    return "\u201e" + std::string(text) + "\u201c";
}

} // namespace

// Arguments are read in order, so an unknown argument before -h is reported instead of the help.
// Help or version returns at once, even when later arguments are wrong.
Auftrag LiesBefehlszeile(const std::vector<std::string_view>& argumente) {
    Serverauftrag server;
    std::optional<std::string> lehrkraft;
    bool adresse = false;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const auto argument = argumente[i];
        if (argument == "-h" || argument == "--help") {
            return Auskunft{std::string(kHilfe)};
        }
        if (argument == "-v" || argument == "--version") {
            // MINURIX_VERSION is joined to the literals at compile time, so it must be a string
            // literal.
            return Auskunft{"minurix-klassenraum " MINURIX_VERSION "\n"};
        }
        // Every option, and the word lehrkraft, takes the next argument as its value, even one
        // that begins with "--".
        const bool mitWert = argument == "--daten" || argument == "--adresse" ||
                             argument == "--socket" || argument == "--aufbewahrung" ||
                             argument == "lehrkraft";
        if (!mitWert) {
            return Befehlsfehler{"Unbekanntes Argument " + Zitat(argument) +
                                 " (--help zeigt die Hilfe)."};
        }
        if (i + 1 == argumente.size()) {
            return Befehlsfehler{Zitat(argument) + " braucht einen Wert."};
        }
        // A repeated option keeps the later value.
        const auto wert = argumente[++i];
        if (argument == "--daten") {
            server.daten = std::string(wert);
        } else if (argument == "--adresse") {
            if (!LiesAdresse(wert, server)) {
                return Befehlsfehler{"Die Adresse " + Zitat(wert) +
                                     " ist keine ADRESSE:PORT wie 127.0.0.1:8090."};
            }
            adresse = true;
        } else if (argument == "--socket") {
            server.socket = std::string(wert);
        } else if (argument == "--aufbewahrung") {
            if (!LiesAufbewahrung(wert, server)) {
                return Befehlsfehler{"Die Aufbewahrung " + Zitat(wert) +
                                     " ist kein Tag TT.MM wie 31.07."};
            }
        } else {
            // The only case left here is lehrkraft.
            lehrkraft = std::string(wert);
        }
    }
    if (server.daten.empty()) {
        return Befehlsfehler{"--daten ORDNER fehlt (--help zeigt die Hilfe)."};
    }
    // An address and a socket together are refused; an address alone or a socket alone is allowed.
    if (adresse && !server.socket.empty()) {
        return Befehlsfehler{"--adresse und --socket schlie\u00dfen einander aus."};
    }
    // An account order uses only the data folder; address, socket and retention are ignored for
    // it.
    if (lehrkraft) {
        return Lehrkraftauftrag{server.daten, *lehrkraft};
    }
    // Options not given keep the defaults of Serverauftrag.
    return server;
}

} // namespace minurix::klassenserver

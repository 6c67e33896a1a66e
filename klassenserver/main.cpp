// SPDX-License-Identifier: GPL-3.0-or-later
// minurix-klassenraum: the class server, or the making of a teacher's account. Exit status as
// the game's command line: 0 done, 1 a fault while running, 2 a command line or data folder
// that the program cannot work with.
#include "befehlszeile.h"
#include "dienst.h"
#include "geheimnis.h"
#include "lehrkraftkonto.h"

#include "sqlitespeicher/sqlitespeicher.h"

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <tuple>
#include <utility>
#include <variant>

namespace {

int Melde(const std::string& text, int status) {
    std::fprintf(stderr, "minurix-klassenraum: %s\n", text.c_str());
    return status;
}

// Each open connection is a file descriptor, and a live view holds one for the lesson: the
// soft limit, often 1024, is raised to what the system allows, for the 2000 connections.
void HebeDateigrenze() {
    rlimit grenze{};
    if (::getrlimit(RLIMIT_NOFILE, &grenze) == 0 && grenze.rlim_cur < grenze.rlim_max) {
        grenze.rlim_cur = grenze.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &grenze);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace minurix::klassenserver;
    const std::vector<std::string_view> argumente(argv + 1, argv + argc);
    const auto auftrag = LiesBefehlszeile(argumente);
    if (const auto* auskunft = std::get_if<Auskunft>(&auftrag)) {
        std::fputs(auskunft->text.c_str(), stdout);
        return 0;
    }
    if (const auto* fehler = std::get_if<Befehlsfehler>(&auftrag)) {
        return Melde(fehler->text, 2);
    }
    if (!StarteGeheimnisse()) {
        return Melde("libsodium l\u00e4sst sich nicht starten.", 1);
    }
    const auto& daten = std::holds_alternative<Serverauftrag>(auftrag)
                            ? std::get<Serverauftrag>(auftrag).daten
                            : std::get<Lehrkraftauftrag>(auftrag).daten;
    const auto* server = std::get_if<Serverauftrag>(&auftrag);
    std::unique_ptr<minurix::klassenraum::Speicher> speicher;
    // The server writes the reports through a store of their own.
    std::unique_ptr<minurix::klassenraum::Speicher> berichtspeicher;
    try {
        if (server != nullptr) {
            std::tie(speicher, berichtspeicher) = minurix::OeffneSqliteSpeicherZweimal(daten);
        } else {
            speicher = minurix::OeffneSqliteSpeicher(daten);
        }
    } catch (const std::exception& fehler) {
        return Melde("Die Datenbank in \u201e" + daten +
                         "\u201c l\u00e4sst sich nicht \u00f6ffnen: " + fehler.what(),
                     2);
    }
    try {
        if (const auto* lehrkraft = std::get_if<Lehrkraftauftrag>(&auftrag)) {
            return RichteLehrkraftEin(*speicher, lehrkraft->name);
        }
        HebeDateigrenze();
        return Diene(*speicher, std::move(berichtspeicher), *server);
    } catch (const std::exception& fehler) {
        return Melde(fehler.what(), 1);
    }
}

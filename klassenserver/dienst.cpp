// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst.h"

#include "berichtschreiber.h"
#include "httpserver.h"
#include "livehub.h"
#include "routen.h"

#include "klassenraum/aufbewahrung.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/system/system_error.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <utility>

// Why Boost.Beast on Asio: one io_context thread holds every connection, and the teachers' live
// views are hundreds of Server-Sent-Event streams that stay open for a lesson; here each is a
// socket and a queue, not a thread. cpp-httplib gives every connection a thread of its own, so
// each open stream would hold one; libmicrohttpd keeps a stream open only by suspending and
// resuming its connection from outside. Beast is header-only in Debian's libboost-dev.
namespace minurix::klassenserver {

namespace asio = boost::asio;
using namespace std::chrono_literals;

namespace {

std::int64_t Jetzt() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Runs the job now and then again every period, until the io_context stops.
void Wiederhole(asio::steady_timer& wecker, std::chrono::steady_clock::duration periode,
                std::function<void()> arbeit) {
    arbeit();
    wecker.expires_after(periode);
    wecker.async_wait(
        [&wecker, periode, arbeit = std::move(arbeit)](boost::system::error_code fehler) {
            if (!fehler) {
                Wiederhole(wecker, periode, arbeit);
            }
        });
}

} // namespace

int Diene(klassenraum::Speicher& speicher, std::unique_ptr<klassenraum::Speicher> berichtspeicher,
          const Serverauftrag& auftrag) {
    asio::io_context kontext(1);
    // One thread: a hash holds 64 MiB while it is computed, and logins are few.
    asio::thread_pool rechner(1);
    Berichtschreiber berichte(std::move(berichtspeicher), kontext.get_executor());
    const auto loeschgrenze = [&auftrag] {
        return klassenraum::LoeschgrenzeFuer(Jetzt(), auftrag.aufbewahrungTag,
                                             auftrag.aufbewahrungMonat);
    };
    LiveHub live(speicher, &Jetzt, loeschgrenze);
    Dienste dienste{
        speicher, live, &Jetzt, berichte, kontext.get_executor(), rechner.get_executor(), {}, 8};
    HttpServer server(
        kontext, [&dienste](const Anfrage& anfrage) { return Beantworte(dienste, anfrage); },
        HttpGrenzen{});

    std::string gehoert;
    try {
        if (auftrag.socket.empty()) {
            gehoert = server.HoereTcp(auftrag.adresse, auftrag.port);
        } else {
            server.HoereSocket(auftrag.socket);
            gehoert = auftrag.socket;
        }
    } catch (const boost::system::system_error& fehler) {
        std::fprintf(stderr, "minurix-klassenraum: Auf %s l\u00e4sst sich nicht h\u00f6ren: %s\n",
                     auftrag.socket.empty() ? auftrag.adresse.c_str() : auftrag.socket.c_str(),
                     fehler.code().message().c_str());
        return 1;
    }

    asio::signal_set signale(kontext, SIGINT, SIGTERM);
    signale.async_wait([&](boost::system::error_code, int) {
        server.Beende();
        kontext.stop();
    });

    // The results of an earlier school year are personal data that no lesson needs any more.
    asio::steady_timer aufraeumen(kontext);
    Wiederhole(aufraeumen, 1h, [&] {
        try {
            if (speicher.LoescheEreignisseVor(loeschgrenze()) > 0) {
                live.VergissAlle();
            }
        } catch (const std::exception& fehler) {
            std::fprintf(stderr, "minurix-klassenraum: Alte Ergebnisse nicht gel\u00f6scht: %s\n",
                         fehler.what());
        }
    });
    asio::steady_timer takt(kontext);
    takt.expires_after(15s);
    takt.async_wait([&](boost::system::error_code fehler) {
        if (!fehler) {
            Wiederhole(takt, 15s, [&live] {
                try {
                    live.Takt();
                } catch (const std::exception& fehler) {
                    std::fprintf(stderr, "minurix-klassenraum: Live-Ansicht: %s\n", fehler.what());
                }
            });
        }
    });

    // The line that a script or a test waits for: from here on requests are answered.
    std::printf("minurix-klassenraum h\u00f6rt auf %s\n", gehoert.c_str());
    std::fflush(stdout);
    // A fault that escapes a handler ends that request only, not the server.
    while (true) {
        try {
            kontext.run();
            break;
        } catch (const std::exception& fehler) {
            std::fprintf(stderr, "minurix-klassenraum: %s\n", fehler.what());
        }
    }
    std::printf("minurix-klassenraum beendet.\n");
    return 0;
}

} // namespace minurix::klassenserver

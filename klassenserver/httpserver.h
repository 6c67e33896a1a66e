// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "nachricht.h"

#include <boost/asio/io_context.hpp>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// The narrow HTTP layer: accepting on loopback TCP or a Unix socket, reading each request with
// bounded header and body, the idle timeout, writing the answer, and handing an event stream
// its socket. Everything here runs on the one thread of the io_context.
namespace minurix::klassenserver {

struct HttpGrenzen {
    std::size_t kopf = 8 * 1024;    // bytes of the request line and header; 431 beyond
    std::size_t inhalt = 64 * 1024; // bytes of the body; 413 beyond
    std::chrono::seconds ruhe{30};  // a connection that sends or takes nothing for this long goes
    int verbindungen = 2000;        // open at once; one more is closed at once
    std::size_t stromRueckstand = 256 * 1024; // bytes an event stream may lag behind
};

using Bearbeiter = std::function<Antwort(const Anfrage&)>;

class HttpServer {
public:
    HttpServer(boost::asio::io_context& kontext, Bearbeiter bearbeiter, HttpGrenzen grenzen);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on the address; port 0 takes a free one. Gives the address as listened on,
    // "127.0.0.1:PORT". Throws boost::system::system_error.
    std::string HoereTcp(const std::string& adresse, unsigned short port);
    // Listens on a Unix socket at pfad, replacing a socket left there by an earlier run.
    void HoereSocket(const std::string& pfad);
    // No new connections from now on.
    void Beende();

    // What the connections share: the routes, the limits and the count of open ones.
    struct Zustand;

private:
    boost::asio::io_context& kontext_;
    std::shared_ptr<Zustand> zustand_;
};

} // namespace minurix::klassenserver

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/status.hpp>
#include <boost/beast/http/string_body.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the HTTP layer hands the routes and takes back from them: plain values, so that the
// routes know nothing of sockets, parsers or timeouts.
namespace minurix::klassenserver {

struct Anfrage {
    boost::beast::http::request<boost::beast::http::string_body> nachricht;
    std::string gegenstelle; // the peer's address, "socket" for the Unix socket
    bool vomProxy = false;   // the peer is loopback or the socket: nginx, whose headers count
};

// One open event stream, as the live view holds it; the HTTP layer writes what it is handed.
class Strom {
public:
    virtual ~Strom() = default;
    // Queues text for the stream; a stream that cannot keep up is closed instead.
    virtual void Sende(std::string text) = 0;
    [[nodiscard]] virtual bool Offen() const = 0;
    virtual void Schliesse() = 0;
};

struct Antwort;
// Takes the answer that came later; to be called once, on the io thread.
using Beantworter = std::function<void(Antwort)>;

struct Antwort {
    boost::beast::http::status status = boost::beast::http::status::ok;
    std::string inhalt;
    std::string typ = "application/json";
    std::vector<std::pair<std::string, std::string>> felder; // further headers
    // Set for an event stream: the header goes out, then the stream is handed over here.
    std::function<void(std::shared_ptr<Strom>)> strom;
    // Set for an answer that waits for another thread (the disk, a password's hash): the rest of
    // this is not sent, and the real answer goes to the Beantworter handed over here.
    std::function<void(Beantworter)> spaeter;
};

// The header field's value, empty where it is not sent.
[[nodiscard]] std::string_view Kopffeld(const Anfrage& anfrage, std::string_view name);
// The request's target, the path with its query.
[[nodiscard]] std::string_view Ziel(const Anfrage& anfrage);

// {"fehler":"text"} with the status; text is German, for the teacher or the pupil.
[[nodiscard]] Antwort FehlerAntwort(boost::beast::http::status status, const std::string& text);

} // namespace minurix::klassenserver

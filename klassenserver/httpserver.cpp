// SPDX-License-Identifier: GPL-3.0-or-later
#include "httpserver.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/basic_stream.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace minurix::klassenserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

// Shared through shared_ptr by the server, each Hoerer and each Verbindung, so it outlives the
// HttpServer while connections still run. offen rises in Verbindung's constructor, falls in its
// destructor, and Hoerer::Neu checks it against grenzen.verbindungen.
struct HttpServer::Zustand {
    Bearbeiter bearbeiter;
    HttpGrenzen grenzen;
    int offen = 0;
    std::vector<std::function<void()>> schliesser; // one per listening acceptor
};

namespace {

using Status = http::status;

// The answer to a request that broke the HTTP layer's limits or rules, before any route saw it.
std::optional<Antwort> AntwortAufLesefehler(const beast::error_code& fehler) {
    if (fehler == http::error::body_limit) {
        return FehlerAntwort(Status::payload_too_large, "Die Anfrage ist zu groß.");
    }
    if (fehler == http::error::header_limit) {
        return FehlerAntwort(Status::request_header_fields_too_large,
                             "Der Kopf der Anfrage ist zu groß.");
    }
    // Any other error of Beast's HTTP category gets a 400. end_of_stream and partial_message mean
    // the client closed, cleanly or mid-request, so nothing is answered. Timeouts and socket
    // errors belong to other categories, return nullopt and close the connection.
    if (fehler.category() == http::make_error_code(http::error::bad_target).category() &&
        fehler != http::error::end_of_stream && fehler != http::error::partial_message) {
        return FehlerAntwort(Status::bad_request, "Die Anfrage ist kein gültiges HTTP.");
    }
    return std::nullopt;
}

// One object per accepted socket. It is kept alive only by the shared_from_this captured in
// pending handlers, and it is destroyed once no handler holds it.
template <class Protocol>
class Verbindung : public Strom, public std::enable_shared_from_this<Verbindung<Protocol>> {
public:
    Verbindung(typename Protocol::socket socket, std::shared_ptr<HttpServer::Zustand> zustand,
               std::string gegenstelle, bool vomProxy)
        : stream_(std::move(socket)), zustand_(std::move(zustand)),
          gegenstelle_(std::move(gegenstelle)), vomProxy_(vomProxy) {
        ++zustand_->offen;
    }
    ~Verbindung() override { --zustand_->offen; }

    void Starte() { Lies(); }

    void Sende(std::string text) override {
        if (!offen_) {
            return;
        }
        rueckstand_ += text.size();
        // rueckstand_ counts bytes queued but not yet written. A reader that falls behind by more
        // than stromRueckstand is cut off instead of buffered without bound.
        if (rueckstand_ > zustand_->grenzen.stromRueckstand) {
            Schliesse();
            return;
        }
        warteschlange_.push_back(std::move(text));
        // Only one write is ever in flight. A write starts here only when the queue goes from
        // empty to one, and StromGeschrieben starts the rest.
        if (warteschlange_.size() == 1) {
            SchreibeStrom();
        }
    }

    [[nodiscard]] bool Offen() const override { return offen_; }

    void Schliesse() override {
        offen_ = false;
        beast::error_code egal;
        // Closing the socket cancels pending reads and writes. Their handlers then run with an
        // error and release their references.
        stream_.socket().close(egal);
    }

private:
    using Selbst = Verbindung<Protocol>;

    void Lies() {
        // A Beast parser reads one message, so each request gets a fresh one, with the limits set
        // before reading.
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(zustand_->grenzen.kopf));
        parser_->body_limit(zustand_->grenzen.inhalt);
        stream_.expires_after(zustand_->grenzen.ruhe);
        http::async_read(stream_, puffer_, *parser_,
                         beast::bind_front_handler(&Selbst::Gelesen, this->shared_from_this()));
    }

    void Gelesen(beast::error_code fehler, std::size_t) {
        if (fehler) {
            if (auto antwort = AntwortAufLesefehler(fehler)) {
                Schreibe(std::move(*antwort), false);
            } else {
                Schliesse();
            }
            return;
        }
        Anfrage anfrage{parser_->release(), gegenstelle_, vomProxy_};
        // Read before the handler runs; it decides whether another request is read after the
        // answer.
        const bool weiter = anfrage.nachricht.keep_alive();
        Antwort antwort;
        try {
            antwort = zustand_->bearbeiter(anfrage);
        } catch (const std::exception&) {
            antwort = FehlerAntwort(Status::internal_server_error, "Ein Fehler im Server.");
        }
        if (antwort.strom) {
            StarteStrom(std::move(antwort));
        } else if (antwort.spaeter) {
            // The captured shared_ptr keeps the connection alive until the late answer arrives. No
            // read is pending in between, so the client's next request waits in the socket.
            antwort.spaeter([selbst = this->shared_from_this(), weiter](Antwort spaetere) {
                selbst->Schreibe(std::move(spaetere), weiter);
            });
        } else {
            Schreibe(std::move(antwort), weiter);
        }
    }

    void Schreibe(Antwort antwort, bool weiter) {
        // The message is held in antwort_ because async_write needs it until completion; 11 means
        // HTTP/1.1.
        auto& nachricht = antwort_.emplace(antwort.status, 11);
        nachricht.set(http::field::content_type, antwort.typ);
        nachricht.set(http::field::cache_control, "no-store");
        nachricht.set("X-Content-Type-Options", "nosniff");
        for (const auto& [name, wert] : antwort.felder) {
            nachricht.insert(name, wert);
        }
        nachricht.body() = std::move(antwort.inhalt);
        nachricht.keep_alive(weiter);
        // Sets Content-Length from the body, so keep-alive clients know where the answer ends.
        nachricht.prepare_payload();
        stream_.expires_after(zustand_->grenzen.ruhe);
        http::async_write(
            stream_, nachricht,
            beast::bind_front_handler(&Selbst::Geschrieben, this->shared_from_this(), weiter));
    }

    void Geschrieben(bool weiter, beast::error_code fehler, std::size_t) {
        // The answer is freed as soon as it is written, before the next read or the drain.
        antwort_.reset();
        if (fehler) {
            Schliesse();
        } else if (weiter) {
            Lies();
        } else {
            LassAuslaufen();
        }
    }

    // After the last answer: no more sending, and what the client still sends is read and
    // dropped until it closes, so that the answer is not cut off by a reset.
    void LassAuslaufen() {
        beast::error_code egal;
        // shutdown_send sends the end of the stream but still lets the client's bytes arrive. Each
        // read restarts the ruhe timer, so a client that neither sends nor closes is still
        // dropped.
        stream_.socket().shutdown(asio::socket_base::shutdown_send, egal);
        stream_.expires_after(zustand_->grenzen.ruhe);
        stream_.async_read_some(asio::buffer(abfall_), [selbst = this->shared_from_this()](
                                                           beast::error_code fehler, std::size_t) {
            if (fehler) {
                selbst->Schliesse();
            } else {
                selbst->LassAuslaufen();
            }
        });
    }

    void StarteStrom(Antwort antwort) {
        // The head is written by hand through Sende, with no Content-Length and Connection: close.
        // The body can then follow in pieces for as long as the socket is open. X-Accel-Buffering:
        // no asks nginx to pass each event on at once.
        std::string kopf = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n"
                           "Cache-Control: no-store\r\nX-Accel-Buffering: no\r\n"
                           "X-Content-Type-Options: nosniff\r\nConnection: close\r\n";
        for (const auto& [name, wert] : antwort.felder) {
            kopf += name + ": " + wert + "\r\n";
        }
        kopf += "\r\n";
        Sende(std::move(kopf));
        // The stream is kept open by the writes and by this read, which only learns of the close.
        stream_.expires_never();
        // Any completion, whether data, end of stream or error, closes the stream. A client is not
        // expected to send on an event stream.
        stream_.async_read_some(asio::buffer(abfall_),
                                [selbst = this->shared_from_this()](
                                    beast::error_code, std::size_t) { selbst->Schliesse(); });
        // The handler gets the connection as a Strom and sends through Sende for as long as Offen
        // is true.
        antwort.strom(this->shared_from_this());
    }

    void SchreibeStrom() {
        // A client that takes nothing for this long has gone without saying so.
        stream_.expires_after(zustand_->grenzen.ruhe);
        // asio::async_write sends the whole front string. The string stays in the deque until the
        // handler pops it, so the buffer stays valid.
        asio::async_write(
            stream_, asio::buffer(warteschlange_.front()),
            [selbst = this->shared_from_this()](beast::error_code fehler, std::size_t) {
                selbst->StromGeschrieben(fehler);
            });
    }

    void StromGeschrieben(beast::error_code fehler) {
        // offen_ is false when Schliesse ran while this write was pending.
        if (fehler || !offen_) {
            Schliesse();
            return;
        }
        rueckstand_ -= warteschlange_.front().size();
        warteschlange_.pop_front();
        if (warteschlange_.empty()) {
            // With nothing queued, the timer is switched off, so a quiet stream between events is
            // not closed. The timer only limits how long a single write may take.
            stream_.expires_never();
        } else {
            SchreibeStrom();
        }
    }

    beast::basic_stream<Protocol> stream_;
    std::shared_ptr<HttpServer::Zustand> zustand_;
    std::string gegenstelle_;
    bool vomProxy_;
    beast::flat_buffer puffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<http::response<http::string_body>> antwort_;
    std::deque<std::string> warteschlange_;
    std::size_t rueckstand_ = 0;
    std::array<char, 512> abfall_{};
    bool offen_ = true;
};

std::pair<std::string, bool> Gegenstelle(const asio::ip::tcp::socket& socket) {
    beast::error_code fehler;
    // remote_endpoint fails when the peer has already gone. The connection then has no address and
    // does not count as coming from the proxy.
    const auto ende = socket.remote_endpoint(fehler);
    if (fehler) {
        return {"", false};
    }
    // Only a loopback peer counts as coming from the proxy, as nginx in front connects from there.
    return {ende.address().to_string(), ende.address().is_loopback()};
}

std::pair<std::string, bool> Gegenstelle(const asio::local::stream_protocol::socket&) {
    // A Unix socket has no remote address; every connection on it counts as coming from the proxy.
    return {"socket", true};
}

template <class Protocol> class Hoerer : public std::enable_shared_from_this<Hoerer<Protocol>> {
public:
    Hoerer(typename Protocol::acceptor acceptor, std::shared_ptr<HttpServer::Zustand> zustand)
        : acceptor_(std::move(acceptor)), pause_(acceptor_.get_executor()),
          zustand_(std::move(zustand)) {}

    void Nimm() {
        acceptor_.async_accept([selbst = this->shared_from_this()](
                                   beast::error_code fehler, typename Protocol::socket socket) {
            // operation_aborted or a closed acceptor means Schliesse ran, so the loop stops
            // without arming another accept.
            if (fehler == asio::error::operation_aborted || !selbst->acceptor_.is_open()) {
                return;
            }
            if (!fehler) {
                selbst->Neu(std::move(socket));
                selbst->Nimm();
                return;
            }
            // Out of file descriptors, say: accepting again at once would only spin.
            selbst->pause_.expires_after(std::chrono::milliseconds(100));
            selbst->pause_.async_wait([selbst](beast::error_code) {
                if (selbst->acceptor_.is_open()) {
                    selbst->Nimm();
                }
            });
        });
    }

    void Schliesse() {
        beast::error_code egal;
        acceptor_.close(egal);
    }

private:
    void Neu(typename Protocol::socket socket) {
        // Beyond the bound the connection is closed unanswered: the page tries again later.
        if (zustand_->offen >= zustand_->grenzen.verbindungen) {
            // The socket goes out of scope unused here, which closes it.
            return;
        }
        auto [gegenstelle, vomProxy] = Gegenstelle(socket);
        std::make_shared<Verbindung<Protocol>>(std::move(socket), zustand_, std::move(gegenstelle),
                                               vomProxy)
            ->Starte();
    }

    typename Protocol::acceptor acceptor_;
    asio::steady_timer pause_;
    std::shared_ptr<HttpServer::Zustand> zustand_;
};

template <class Protocol>
void StarteHoerer(typename Protocol::acceptor acceptor,
                  const std::shared_ptr<HttpServer::Zustand>& zustand) {
    auto hoerer = std::make_shared<Hoerer<Protocol>>(std::move(acceptor), zustand);
    // The closer holds the Hoerer, so it stays alive until Beende clears the list, even between
    // accepts.
    zustand->schliesser.emplace_back([hoerer] { hoerer->Schliesse(); });
    hoerer->Nimm();
}

} // namespace

HttpServer::HttpServer(asio::io_context& kontext, Bearbeiter bearbeiter, HttpGrenzen grenzen)
    : kontext_(kontext), zustand_(std::make_shared<Zustand>()) {
    zustand_->bearbeiter = std::move(bearbeiter);
    zustand_->grenzen = grenzen;
}

HttpServer::~HttpServer() {
    Beende();
}

std::string HttpServer::HoereTcp(const std::string& adresse, unsigned short port) {
    const asio::ip::tcp::endpoint ende(asio::ip::make_address(adresse), port);
    // Binding and listening happen in the constructor, and a boost::system::system_error is thrown
    // on failure.
    asio::ip::tcp::acceptor acceptor(kontext_, ende);
    // local_endpoint gives the port actually bound. With port 0 on "::1" the result is something
    // like "[::1]:41234", which is the line the script waits for.
    const auto gehoert = acceptor.local_endpoint();
    StarteHoerer<asio::ip::tcp>(std::move(acceptor), zustand_);
    const auto ip = gehoert.address().to_string();
    return (gehoert.address().is_v6() ? "[" + ip + "]" : ip) + ":" + std::to_string(gehoert.port());
}

void HttpServer::HoereSocket(const std::string& pfad) {
    struct stat alt {};
    // Only a leftover socket is removed. A regular file at the path stays, and the bind then fails
    // on it.
    if (::lstat(pfad.c_str(), &alt) == 0 && S_ISSOCK(alt.st_mode)) {
        ::unlink(pfad.c_str());
    }
    asio::local::stream_protocol::acceptor acceptor(kontext_,
                                                    asio::local::stream_protocol::endpoint(pfad));
    // nginx runs as a user of its own; the socket is as open as the loopback port would be.
    ::chmod(pfad.c_str(), 0666);
    StarteHoerer<asio::local::stream_protocol>(std::move(acceptor), zustand_);
}

void HttpServer::Beende() {
    // Only the acceptors are closed; open connections and streams go on. Clearing the list makes a
    // second call, from the destructor after a signal, do nothing.
    for (const auto& schliesse : zustand_->schliesser) {
        schliesse();
    }
    zustand_->schliesser.clear();
}

} // namespace minurix::klassenserver

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anmeldung.h"
#include "berichtschreiber.h"
#include "livehub.h"
#include "nachricht.h"

#include "klassenraum/speicher.h"

#include <boost/asio/any_io_executor.hpp>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The API: each path and method to its handler, a 404 or 405 for the rest, and the database's
// faults as answers (503 with Retry-After when it is busy).
namespace minurix::klassenserver {

struct Dienste {
    klassenraum::Speicher& speicher;
    LiveHub& live;
    std::function<std::int64_t()> uhr; // ms since the epoch
    Berichtschreiber& berichte;
    boost::asio::any_io_executor io;      // where an answer that came later is taken up
    boost::asio::any_io_executor rechner; // for a password's hash, which takes a tenth of a second
    Anmeldedrossel drossel;
    int stroemeJeLehrkraft = 8;
};

// The parts of the path after /api/, the ones that matched a * of the route.
using Pfadteile = std::vector<std::string>;
using Handler = Antwort (*)(Dienste&, const Anfrage&, const Pfadteile&);

// An id in a path: 1 to 18 digits; anything else is no id and its path not found.
[[nodiscard]] std::optional<std::int64_t> IdAusPfad(const std::string& teil);

[[nodiscard]] Antwort Beantworte(Dienste& dienste, const Anfrage& anfrage);
// The answer to a fault that a handler's later part met, as Beantworte gives it.
[[nodiscard]] Antwort AntwortAufFehler(const std::exception_ptr& fehler);

} // namespace minurix::klassenserver

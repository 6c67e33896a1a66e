// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "klassenraum/speicher.h"

#include <boost/asio/any_io_executor.hpp>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

// The pupils' reports are written on a thread of their own, through a store of their own: the
// reports that come while one transaction is being synced go into the next one together, so that
// a class's reports share one sync, and the io thread never waits for the disk.
namespace minurix::klassenserver {

class Berichtschreiber {
public:
    // One outcome per report in order, or the fault that refused them all.
    using Ergebnis = std::variant<std::vector<klassenraum::Einfuegung>, std::exception_ptr>;
    using Fertig = std::function<void(Ergebnis)>;

    // Each fertig is posted to zurueck, the io thread.
    Berichtschreiber(std::unique_ptr<klassenraum::Speicher> speicher,
                     boost::asio::any_io_executor zurueck);
    // Writes what was handed in still, then ends the thread.
    ~Berichtschreiber();
    Berichtschreiber(const Berichtschreiber&) = delete;
    Berichtschreiber& operator=(const Berichtschreiber&) = delete;

    // fertig runs once the reports are on the disk, or refused.
    void Speichere(std::vector<klassenraum::Einsendung> einsendungen, Fertig fertig);

private:
    struct Auftrag {
        std::vector<klassenraum::Einsendung> einsendungen;
        Fertig fertig;
    };

    void Arbeite();
    void Schreibe(std::vector<Auftrag>& auftraege);
    void Melde(Auftrag& auftrag, Ergebnis ergebnis);

    std::unique_ptr<klassenraum::Speicher> speicher_;
    boost::asio::any_io_executor zurueck_;
    std::mutex schutz_;
    std::condition_variable neu_;
    std::vector<Auftrag> wartend_; // guarded by schutz_
    bool ende_ = false;            // guarded by schutz_
    std::thread faden_;            // last, so that it starts when all else is there
};

} // namespace minurix::klassenserver

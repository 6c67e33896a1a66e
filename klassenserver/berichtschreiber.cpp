// SPDX-License-Identifier: GPL-3.0-or-later
#include "berichtschreiber.h"

#include <boost/asio/post.hpp>

#include <utility>

namespace minurix::klassenserver {

// The member order puts faden_ last, so the thread starts only after speicher_ and zurueck_ are
// set. Arbeite may run at once and uses both.
Berichtschreiber::Berichtschreiber(std::unique_ptr<klassenraum::Speicher> speicher,
                                   boost::asio::any_io_executor zurueck)
    : speicher_(std::move(speicher)), zurueck_(std::move(zurueck)), faden_([this] { Arbeite(); }) {}

Berichtschreiber::~Berichtschreiber() {
    {
        const std::lock_guard sperre(schutz_);
        // ende_ is set under the lock, so the worker cannot test its wait predicate, miss the flag
        // and then sleep for good. The worker still writes every job still in wartend_ before it
        // returns, so join waits for those writes.
        ende_ = true;
    }
    neu_.notify_one();
    faden_.join();
}

void Berichtschreiber::Speichere(std::vector<klassenraum::Einsendung> einsendungen, Fertig fertig) {
    {
        const std::lock_guard sperre(schutz_);
        // Only the append is done under the lock. A caller never waits for a write in progress,
        // just for a worker that is briefly swapping the queue.
        wartend_.push_back(Auftrag{std::move(einsendungen), std::move(fertig)});
    }
    neu_.notify_one();
}

void Berichtschreiber::Arbeite() {
    std::vector<Auftrag> auftraege;
    while (true) {
        {
            std::unique_lock sperre(schutz_);
            // The predicate covers spurious wakeups. The worker returns only when ende_ is set and
            // the queue is empty, so jobs handed in before the destructor are never dropped.
            neu_.wait(sperre, [this] { return ende_ || !wartend_.empty(); });
            if (wartend_.empty()) {
                return;
            }
            // The swap takes every waiting job in one step and leaves the cleared vector in
            // wartend_. Jobs that arrive during the write gather there for the next round, outside
            // the lock.
            auftraege.swap(wartend_);
        }
        Schreibe(auftraege);
        auftraege.clear();
    }
}

void Berichtschreiber::Schreibe(std::vector<Auftrag>& auftraege) {
    std::vector<klassenraum::Einsendung> alle;
    for (const auto& auftrag : auftraege) {
        alle.insert(alle.end(), auftrag.einsendungen.begin(), auftrag.einsendungen.end());
    }
    try {
        // One store call for the whole batch, so every report in it shares one transaction and one
        // sync.
        const auto ergebnisse = speicher_->SpeichereEreignisse(alle);
        auto naechstes = ergebnisse.begin();
        for (auto& auftrag : auftraege) {
            // The results are cut back into per-job slices in order. Jobs of 3 and 2 reports get
            // results [0,3) and [3,5).
            const auto ende = naechstes + static_cast<std::ptrdiff_t>(auftrag.einsendungen.size());
            Melde(auftrag, std::vector(naechstes, ende));
            naechstes = ende;
        }
        return;
    } catch (const klassenraum::SpeicherFehler&) {
        // One request's report that the database refuses, a pupil deleted meanwhile, say,
        // must not fail the others that came with it: each is tried alone.
        if (auftraege.size() == 1) {
            // A lone job has nothing to be separated from, so the store's fault is its answer.
            Melde(auftraege.front(), std::current_exception());
            return;
        }
    } catch (const std::exception&) {
        // Busy: a later try of them all may succeed, so all are refused now.
        for (auto& auftrag : auftraege) {
            Melde(auftrag, std::current_exception());
        }
        return;
    }
    // This point is reached only after a SpeicherFehler with several jobs. Each job now gets a
    // store call of its own, so a fault goes only to the job that caused it.
    for (auto& auftrag : auftraege) {
        try {
            Melde(auftrag, speicher_->SpeichereEreignisse(auftrag.einsendungen));
        } catch (const std::exception&) {
            Melde(auftrag, std::current_exception());
        }
    }
}

void Berichtschreiber::Melde(Auftrag& auftrag, Ergebnis ergebnis) {
    // fertig is moved out of the job, so each job is reported once. The callback runs on zurueck_,
    // not on the writer thread.
    boost::asio::post(zurueck_,
                      [fertig = std::move(auftrag.fertig),
                       ergebnis = std::move(ergebnis)]() mutable { fertig(std::move(ergebnis)); });
}

} // namespace minurix::klassenserver

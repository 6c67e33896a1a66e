// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "nachricht.h"

#include "klassenraum/berichtpruefung.h"
#include "klassenraum/lehrstunde.h"
#include "klassenraum/speicher.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The live view: each class's lesson rows in memory, fed from the stored events when first
// needed (so that a restart shows the same) and by every accepted report after, and the
// teachers' open event streams, each sent a row when it changes.
namespace minurix::klassenserver {

class LiveHub {
public:
    LiveHub(klassenraum::Speicher& speicher, std::function<std::int64_t()> uhr,
            std::function<std::int64_t()> loeschgrenze);

    // A report of this id is on its way to the disk. The rows read from the database meanwhile
    // take it where it is there already, and Nimm does not take it a second time.
    void Erwarte(std::int64_t klasse, const std::string& id);
    // The report was stored, as new.
    void Nimm(std::int64_t klasse, std::int64_t schueler, const std::string& id,
              const klassenraum::Urteilsfolge& folge, const std::string& plan,
              std::int64_t zeitpunkt);
    // The report was stored before, or was refused.
    void NichtGenommen(std::int64_t klasse, const std::string& id);
    void Kontakt(std::int64_t klasse, std::int64_t schueler, std::int64_t zeitpunkt);

    // Sends the stream all rows, then each change.
    void Oeffne(std::int64_t klasse, std::int64_t lehrkraft, std::shared_ptr<Strom> strom);
    // The teacher's streams still open, over all her classes.
    [[nodiscard]] int OffeneStroeme(std::int64_t lehrkraft);

    // The pupils changed: the rows are read again and every stream gets them all anew.
    void LiesNeu(std::int64_t klasse);
    // The class is gone: its streams end.
    void Entferne(std::int64_t klasse);
    // Events were deleted: every class is read again when next needed.
    void VergissAlle();

    // Every 15 s: a comment keeps the streams open through proxies, and the rows that time
    // changed (a pupil gone quiet, help due) go out.
    void Takt();

private:
    struct Abonnent {
        std::weak_ptr<Strom> strom;
        std::int64_t lehrkraft = 0;
    };
    struct Klassenraum {
        std::optional<klassenraum::Lehrstunde> lehrstunde;
        std::vector<Abonnent> abonnenten;
        std::map<std::int64_t, std::string> gesendet; // each pupil's last row sent
        std::map<std::string, int> unterwegs;         // the reports' ids being stored, how often
        std::set<std::string> gelesen;                // of those, the ones the rows were read with
    };

    Klassenraum& Raum(std::int64_t klasse);
    klassenraum::Lehrstunde& Lehrstunde(std::int64_t klasse, Klassenraum& raum);
    static void Angekommen(Klassenraum& raum, const std::string& id);
    void SendeAenderungen(std::int64_t klasse, Klassenraum& raum);
    void SendeAlle(std::int64_t klasse, Klassenraum& raum);
    std::string AlleZeilen(std::int64_t klasse, Klassenraum& raum);
    static void Verteile(Klassenraum& raum, const std::string& text);

    klassenraum::Speicher& speicher_;
    std::function<std::int64_t()> uhr_;
    std::function<std::int64_t()> loeschgrenze_;
    std::map<std::int64_t, Klassenraum> raeume_;
};

} // namespace minurix::klassenserver

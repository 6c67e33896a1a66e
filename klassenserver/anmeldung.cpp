// SPDX-License-Identifier: GPL-3.0-or-later
#include "anmeldung.h"

#include "geheimnis.h"

#include <algorithm>

namespace minurix::klassenserver {

NeueSitzung ErzeugeSitzung() {
    NeueSitzung sitzung;
    sitzung.token = ZufallsToken(32);
    // The protection token is derived from the session token, so it can be recomputed after a
    // restart without being stored.
    sitzung.schutz = SchutzFuer(sitzung.token);
    return sitzung;
}

std::string SchutzFuer(const std::string& sitzungstoken) {
    // Another hash than the stored one, so that the database's copy gives no protection token.
    return TokenHash("schutz\n" + sitzungstoken);
}

std::int64_t Anmeldedrossel::Wartezeit(const std::string& konto, const std::string& adresse,
                                       std::int64_t jetzt) {
    // The prefixes keep an account and an address with the same text apart. The wait is the longer
    // of the two.
    return std::max(WartezeitFuer("konto\n" + konto, jetzt),
                    WartezeitFuer("adresse\n" + adresse, jetzt));
}

void Anmeldedrossel::Versuch(const std::string& konto, const std::string& adresse,
                             std::int64_t jetzt) {
    Merke("konto\n" + konto, jetzt);
    Merke("adresse\n" + adresse, jetzt);
}

void Anmeldedrossel::Erfolg(const std::string& konto, const std::string& adresse,
                            std::int64_t jetzt) {
    // The account's failures are all forgotten. For the address, only the one entry at exactly
    // this attempt's time is removed, so its other failures still count.
    fehlschlaege_.erase("konto\n" + konto);
    const auto gefunden = fehlschlaege_.find("adresse\n" + adresse);
    if (gefunden == fehlschlaege_.end()) {
        return;
    }
    auto& zeiten = gefunden->second;
    if (const auto versuch = std::find(zeiten.begin(), zeiten.end(), jetzt);
        versuch != zeiten.end()) {
        zeiten.erase(versuch);
    }
}

std::int64_t Anmeldedrossel::WartezeitFuer(const std::string& schluessel, std::int64_t jetzt) {
    const auto gefunden = fehlschlaege_.find(schluessel);
    if (gefunden == fehlschlaege_.end()) {
        return 0;
    }
    auto& zeiten = gefunden->second;
    // Entries are pruned on reading: times whose window has passed are dropped.
    while (!zeiten.empty() && zeiten.front() + kFensterMs <= jetzt) {
        zeiten.pop_front();
    }
    if (zeiten.size() < static_cast<std::size_t>(kVersuche)) {
        return 0;
    }
    // Merke keeps at most five times, so the front is the oldest of the last five. The wait is
    // rounded up to whole seconds: front 0 and jetzt 899500 give (500+999)/1000 = 1.
    return (zeiten.front() + kFensterMs - jetzt + 999) / 1000;
}

void Anmeldedrossel::Merke(const std::string& schluessel, std::int64_t jetzt) {
    // When the map is full and the key is new, stale keys are cleared first. If it is still full,
    // the attempt is not recorded, so this key is not held up.
    if (fehlschlaege_.size() >= kSchluessel && !fehlschlaege_.contains(schluessel)) {
        RaeumeAuf(jetzt);
        if (fehlschlaege_.size() >= kSchluessel) {
            return;
        }
    }
    auto& zeiten = fehlschlaege_[schluessel];
    zeiten.push_back(jetzt);
    // Only the last few count; older ones need not be kept.
    while (zeiten.size() > static_cast<std::size_t>(kVersuche)) {
        zeiten.pop_front();
    }
}

void Anmeldedrossel::RaeumeAuf(std::int64_t jetzt) {
    // A key goes when it has no times or when even its newest time is outside the window.
    std::erase_if(fehlschlaege_, [jetzt](const auto& eintrag) {
        return eintrag.second.empty() || eintrag.second.back() + kFensterMs <= jetzt;
    });
}

} // namespace minurix::klassenserver

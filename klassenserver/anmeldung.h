// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

// Teachers' sessions and the throttle of failed logins. A session is a random token in an
// HttpOnly cookie, of which the database keeps only the hash; the token against cross-site
// requests is derived from it, so that it survives a restart without being stored.
namespace minurix::klassenserver {

inline constexpr std::int64_t kSitzungsdauerMs = 8LL * 60 * 60 * 1000;

struct NeueSitzung {
    std::string token;  // the cookie's value
    std::string schutz; // for the header X-Minurix-Schutz
};

[[nodiscard]] NeueSitzung ErzeugeSitzung();
[[nodiscard]] std::string SchutzFuer(const std::string& sitzungstoken);

// Five failures within 15 minutes, for one account or from one address, and the next login
// waits until the oldest of them is 15 minutes old. The number of keys kept is bounded: when
// full, the ones with nothing recent go first, and an address or account beyond is not held up.
class Anmeldedrossel {
public:
    // Seconds until a login may be tried; 0 when it may now.
    [[nodiscard]] std::int64_t Wartezeit(const std::string& konto, const std::string& adresse,
                                         std::int64_t jetzt);
    // A login is being checked: it counts as failed until it is known to be right, so that
    // logins sent all at once cannot pass the bound together while their hashes are computed.
    void Versuch(const std::string& konto, const std::string& adresse, std::int64_t jetzt);
    // The login begun at jetzt was right: the account's failures are forgotten, and the attempt
    // no longer counts for the address.
    void Erfolg(const std::string& konto, const std::string& adresse, std::int64_t jetzt);

    static constexpr int kVersuche = 5;
    static constexpr std::int64_t kFensterMs = 15LL * 60 * 1000;
    static constexpr std::size_t kSchluessel = 20'000;

private:
    std::int64_t WartezeitFuer(const std::string& schluessel, std::int64_t jetzt);
    void Merke(const std::string& schluessel, std::int64_t jetzt);
    void RaeumeAuf(std::int64_t jetzt);

    std::unordered_map<std::string, std::deque<std::int64_t>> fehlschlaege_;
};

} // namespace minurix::klassenserver

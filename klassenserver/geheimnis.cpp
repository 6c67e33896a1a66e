// SPDX-License-Identifier: GPL-3.0-or-later
#include "geheimnis.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace minurix::klassenserver {

bool StarteGeheimnisse() {
    // sodium_init gives 0 on first start and 1 when already started, so a repeated call also
    // reports success.
    return sodium_init() >= 0;
}

std::string PasswortHash(std::string_view passwort) {
    // The buffer is zero-filled and crypto_pwhash_STRBYTES leaves room for the terminating NUL.
    // The find on the next lines therefore always meets a zero.
    std::string hash(crypto_pwhash_STRBYTES, '\0');
    if (crypto_pwhash_str(hash.data(), passwort.data(), passwort.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("Für das Passwort fehlt der Speicher.");
    }
    // Cuts the string at the NUL after the hash text, so only the hash is kept.
    hash.resize(hash.find('\0'));
    return hash;
}

bool PasswortStimmt(std::string_view passwort, const std::string& hash) {
    return crypto_pwhash_str_verify(hash.c_str(), passwort.data(), passwort.size()) == 0;
}

std::string ZufallsToken(std::size_t bytes) {
    std::vector<unsigned char> zufall(bytes);
    randombytes_buf(zufall.data(), zufall.size());
    // The encoded length includes the terminating NUL. For 32 bytes that is 43 characters plus
    // one, and the resize below drops it.
    std::string text(sodium_base64_encoded_len(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING),
                     '\0');
    sodium_bin2base64(text.data(), text.size(), zufall.data(), zufall.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    text.resize(text.find('\0'));
    return text;
}

std::string TokenHash(std::string_view token) {
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    // Two hex digits per byte plus the NUL that sodium_bin2hex writes, which pop_back then
    // removes.
    std::string hex(2 * sizeof hash + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), hash, sizeof hash);
    hex.pop_back();
    return hex;
}

bool GleichesGeheimnis(std::string_view a, std::string_view b) {
    // The lengths are compared openly; only the contents are compared in constant time.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace minurix::klassenserver

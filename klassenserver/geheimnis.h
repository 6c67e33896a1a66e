// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The server's secrets, all by libsodium: teachers' passwords as argon2id hashes, and the
// random tokens of sessions, devices and class links, of which only a hash is ever stored.
namespace minurix::klassenserver {

// Must run once before any other call here; false when libsodium cannot start.
[[nodiscard]] bool StarteGeheimnisse();

// argon2id with libsodium's interactive limits, as crypto_pwhash_str writes it; throws
// std::runtime_error when the memory for it cannot be had.
[[nodiscard]] std::string PasswortHash(std::string_view passwort);
[[nodiscard]] bool PasswortStimmt(std::string_view passwort, const std::string& hash);

// bytes random bytes as base64url without padding.
[[nodiscard]] std::string ZufallsToken(std::size_t bytes);

// The stored form of a token: its BLAKE2b hash, hex. A copy of the database opens nothing.
[[nodiscard]] std::string TokenHash(std::string_view token);

// The comparison of two secrets in a time that does not tell where they differ.
[[nodiscard]] bool GleichesGeheimnis(std::string_view a, std::string_view b);

} // namespace minurix::klassenserver

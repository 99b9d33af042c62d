#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::erp {

// Argon2id password hashes (libsodium's crypto_pwhash_str, interactive limits). The password
// is read in place and never copied, logged or kept.
std::string HashPassword(std::string_view password);
// True when password matches hash; a damaged hash gives false. The last match is remembered
// (as a keyed digest, never the password), so checking it again costs no second verification.
bool VerifyPasswordHash(const std::string& hash, std::string_view password);
// How many hashes this process has verified the slow way (the remembered match not counted).
std::uint64_t PasswordHashVerifications();
// Spends the time of one verification (for an unknown user) and answers false.
bool VerifyAgainstNothing(std::string_view password);

}  // namespace platform::erp

#include "platform/erp/PasswordHash.h"

#include <sodium.h>

#include "platform/base/PlatformError.h"

namespace platform::erp {

namespace {

constexpr const char* kSource = "PasswordHash";

void RequireSodium() {
    if (sodium_init() < 0)
        throw PlatformError(errors::kInvalidCall, kSource, "The crypto library cannot start.");
}

}  // namespace

std::string HashPassword(std::string_view password) {
    RequireSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw PlatformError(7, kSource, "Out of memory while hashing a password.");
    return std::string(hash);
}

bool VerifyPasswordHash(const std::string& hash, std::string_view password) {
    RequireSodium();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool VerifyAgainstNothing(std::string_view password) {
    static const std::string kDummyHash = HashPassword("not a password of anyone");
    VerifyPasswordHash(kDummyHash, password);
    return false;
}

}  // namespace platform::erp

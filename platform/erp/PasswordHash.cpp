/*
 * Hashes passwords with libsodium and checks them, remembering the last successful check.
 * VerifyPasswordHash asks LastMatch first and runs the costly verification only on a miss, storing
 * the pair when it succeeds. The remembered match and the counter are shared by the whole process,
 * the first under a mutex and the second as an atomic. Both HashPassword and VerifyPasswordHash
 * start the library before using it.
 */
#include "platform/erp/PasswordHash.h"

#include <sodium.h>

#include <array>
#include <atomic>
#include <mutex>

#include "platform/base/PlatformError.h"

namespace platform::erp {

namespace {

constexpr const char* kSource = "PasswordHash";

void RequireSodium() {
    // sodium_init returns 1 when the library is already running, so calling this each time is
    // fine; only a negative result is a failure.
    if (sodium_init() < 0)
        throw PlatformError(errors::kInvalidCall, kSource, "The crypto library cannot start.");
}

std::atomic<std::uint64_t> verifications{0};

using Digest = std::array<unsigned char, crypto_generichash_BYTES>;

// The last password that matched a hash, kept as a digest under a key drawn for this process,
// so a run that checks the same approver for every document pays for one verification. A
// changed password is a new hash (new salt) and misses.
class LastMatch {
  public:
    bool Holds(const std::string& hash, std::string_view password) {
        std::lock_guard<std::mutex> lock(mutex_);
        // A different hash misses before any digest is computed.
        if (!held_ || hash != hash_) return false;
        const Digest digest = DigestOf(password);
        return sodium_memcmp(digest.data(), digest_.data(), digest.size()) == 0;
    }
    void Keep(const std::string& hash, std::string_view password) {
        std::lock_guard<std::mutex> lock(mutex_);
        // There is one slot, so checks that alternate between two hashes replace each other and
        // miss every time.
        hash_ = hash;
        digest_ = DigestOf(password);
        held_ = true;
    }

  private:
    Digest DigestOf(std::string_view password) {
        // The key is drawn once, on first use and with the caller holding mutex_. Drawing it again
        // would make the stored digest useless.
        if (!keyed_) {
            crypto_generichash_keygen(key_.data());
            keyed_ = true;
        }
        Digest digest{};
        crypto_generichash(digest.data(), digest.size(),
                           reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                           key_.data(), key_.size());
        return digest;
    }

    std::mutex mutex_;
    bool keyed_ = false;
    bool held_ = false;
    std::array<unsigned char, crypto_generichash_KEYBYTES> key_{};
    std::string hash_;
    Digest digest_{};
};

LastMatch& LastMatched() {
    static LastMatch match;
    return match;
}

}  // namespace

std::string HashPassword(std::string_view password) {
    RequireSodium();
    char hash[crypto_pwhash_STRBYTES];
    // The result is a zero-terminated string that holds a random salt and the cost limits, so
    // hashing the same password twice gives different strings; compare through VerifyPasswordHash.
    if (crypto_pwhash_str(hash, password.data(), password.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw PlatformError(7, kSource, "Out of memory while hashing a password.");
    return std::string(hash);
}

bool VerifyPasswordHash(const std::string& hash, std::string_view password) {
    RequireSodium();
    if (LastMatched().Holds(hash, password)) return true;
    // Counts full verifications, failed ones included, but not answers from LastMatch.
    ++verifications;
    if (crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) != 0) return false;
    LastMatched().Keep(hash, password);
    return true;
}

std::uint64_t PasswordHashVerifications() { return verifications.load(); }

// Does the work of a check against a hash made once per process, then answers false whatever the
// outcome, even for the text behind that hash.
bool VerifyAgainstNothing(std::string_view password) {
    static const std::string kDummyHash = HashPassword("not a password of anyone");
    VerifyPasswordHash(kDummyHash, password);
    return false;
}

}  // namespace platform::erp

/*
 * Keeps the users in SYUSER and checks their passwords against the stored hash. Trailing blanks
 * are cut both when a password is hashed and when it is verified, so the two sides must keep using
 * the same trimming or stored passwords would stop matching. Functions that write throw on bad
 * input, while CheckPassword reports it as a result.
 */
#include "platform/erp/UserAccounts.h"

#include <algorithm>
#include <cctype>

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "platform/erp/PasswordHash.h"
#include "platform/store/Statement.h"

namespace platform::erp {

namespace {

constexpr const char* kSource = "UserAccounts";

void RequireValid(const std::string& userId, std::string_view password) {
    if (!IsValidUserId(userId))
        throw PlatformError(errors::kInvalidCall, kSource,
                            "A user ID has 1 to 8 letters or digits.");
    if (!IsValidPassword(password))
        throw PlatformError(errors::kInvalidCall, kSource, "A password has 1 to 64 characters.");
}

// Must run directly after the UPDATE, because Changes reports on the latest statement; zero rows
// means that no user has this id.
void RequireOneChange(store::Database& db, const std::string& userId) {
    if (db.Changes() != 1)
        throw PlatformError(errors::kInvalidCall, kSource,
                            "The user " + userId + " does not exist.");
}

// The password without trailing blanks (a view of the caller's text, not a copy).
std::string_view Significant(std::string_view password) { return TrimRight(password, kSpaces); }

}  // namespace

bool IsValidUserId(const std::string& userId) {
    // The underscore is accepted besides letters and digits. The unsigned char parameter matters:
    // isalnum is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    return !userId.empty() && userId.size() <= kMaxUserIdLength &&
           std::all_of(userId.begin(), userId.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; });
}

bool IsValidPassword(std::string_view password) {
    // Emptiness is tested after trimming but length before it, so a password of blanks alone is
    // refused, and 64 characters followed by one blank count as 65 and are refused too.
    return !Significant(password).empty() && password.size() <= kMaxPasswordLength;
}

void AddUser(store::Database& systemDb, const std::string& userId, const std::string& name,
             std::string_view password, const std::string& language) {
    RequireValid(userId, password);
    store::Statement insert = systemDb.Prepare(
        "INSERT INTO SYUSER (USERID, NAME, PWHASH, LANGUAGE, ACTIVE) VALUES (?1, ?2, ?3, ?4, 1)");
    insert.BindAll({userId, name, HashPassword(Significant(password)), language});
    insert.Run();
}

void SetUserPassword(store::Database& systemDb, const std::string& userId,
                     std::string_view password) {
    RequireValid(userId, password);
    store::Statement update = systemDb.Prepare("UPDATE SYUSER SET PWHASH = ?2 WHERE USERID = ?1");
    update.BindAll({userId, HashPassword(Significant(password))});
    update.Run();
    RequireOneChange(systemDb, userId);
}

void SetUserActive(store::Database& systemDb, const std::string& userId, bool active) {
    store::Statement update = systemDb.Prepare("UPDATE SYUSER SET ACTIVE = ?2 WHERE USERID = ?1");
    update.BindAll({userId, std::int32_t{active ? 1 : 0}});
    update.Run();
    RequireOneChange(systemDb, userId);
}

PasswordCheck CheckPassword(store::Database& systemDb, const std::string& userId,
                            std::string_view password) {
    if (!IsValidUserId(userId) || !IsValidPassword(password)) return PasswordCheck::BadInput;
    store::Statement query =
        systemDb.Prepare("SELECT PWHASH, ACTIVE FROM SYUSER WHERE USERID = ?1");
    query.Bind(1, userId);
    if (!query.Step()) {
        // An unknown user also goes through a verification call, then gets the same result as a
        // wrong password.
        VerifyAgainstNothing(Significant(password));
        return PasswordCheck::Invalid;
    }
    const std::string hash = query.Column(0).ToText();
    const bool active = query.Column(1).ToInt64() != 0;
    // The password is checked before the active flag, so Inactive is reported only to a caller who
    // gave the right password.
    if (!VerifyPasswordHash(hash, Significant(password))) return PasswordCheck::Invalid;
    return active ? PasswordCheck::Valid : PasswordCheck::Inactive;
}

}  // namespace platform::erp

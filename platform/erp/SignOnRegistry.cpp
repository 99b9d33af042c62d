/*
 * Issues, looks up and removes sign-ons as rows of SYSIGNON, one row per object handle. SignOn
 * checks company, password and date, then writes the first row; IssueHandle copies that row's
 * user, company, language and date under a new handle, so several handles can share one sign-on
 * id. Find needs both halves of a pair to match the same row, and SignOff ends every handle of the
 * id at once. Each method opens the system database itself, so the object holds no connection
 * between calls.
 */
#include "platform/erp/SignOnRegistry.h"

#include <sodium.h>

#include "platform/base/PlatformError.h"
#include "platform/erp/SystemTables.h"
#include "platform/erp/UserAccounts.h"
#include "platform/store/Statement.h"
#include "platform/store/Transaction.h"

namespace platform::erp {

namespace {

constexpr const char* kSource = "SignOnRegistry";
constexpr const char* kNotValid = "The user ID or password is not valid.";

std::string ToHex(const unsigned char* data, size_t size) {
    // sodium_bin2hex also writes a terminating NUL, so the buffer has one extra character that is
    // dropped afterwards: 16 bytes need 33 characters and give a string of 32.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), data, size);
    hex.pop_back();
    return hex;
}

std::string NewObjectHandle() {
    // sodium_init returns 1 when the library is already started, so only a negative result is a
    // failure and repeated calls are fine.
    if (sodium_init() < 0)
        throw PlatformError(errors::kInvalidCall, kSource, "The crypto library cannot start.");
    unsigned char token[16];
    randombytes_buf(token, sizeof token);
    return ToHex(token, sizeof token);
}

// The hash takes no key or salt, so the same handle gives the same text each time. Find relies on
// this to look a row up by equality; changing the hash would orphan the rows already stored.
std::string HandleHash(const std::string& objectHandle) {
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash,
                       reinterpret_cast<const unsigned char*>(objectHandle.data()),
                       objectHandle.size(), nullptr, 0);
    return ToHex(hash, sizeof hash);
}

bool CompanyExists(store::Database& db, const std::string& companyId) {
    store::Statement query = db.Prepare("SELECT 1 FROM SYORG WHERE COMPANYID = ?1");
    query.Bind(1, companyId);
    return query.Step();
}

std::int32_t NewSignonId(store::Database& db) {
    store::Statement used = db.Prepare("SELECT 1 FROM SYSIGNON WHERE SIGNONID = ?1");
    for (;;) {
        // randombytes_uniform gives 0 to 0x7FFFFFFD, so adding 1 gives 1 to 0x7FFFFFFE: positive,
        // within int32, and never the 0 that Find rejects. An id already in use is drawn again.
        auto id = static_cast<std::int32_t>(randombytes_uniform(0x7FFFFFFE) + 1);
        used.Reset();
        used.Bind(1, id);
        if (!used.Step()) return id;
    }
}

void InsertHandle(store::Database& db, const std::string& handle, const SignOnRecord& record) {
    store::Statement insert = db.Prepare(
        "INSERT INTO SYSIGNON (HANDLEHASH, SIGNONID, USERID, COMPANYID, LANGUAGE, SESSIONDATE) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    insert.BindAll({HandleHash(handle), record.signonId, record.userId, record.companyId,
                    record.language, record.sessionDate});
    insert.Run();
}

std::string UserLanguage(store::Database& db, const std::string& userId) {
    store::Statement query = db.Prepare("SELECT LANGUAGE FROM SYUSER WHERE USERID = ?1");
    query.Bind(1, userId);
    return query.Step() ? query.Column(0).ToText() : std::string("ENG");
}

// A row of USERID, COMPANYID, LANGUAGE, SESSIONDATE.
SignOnRecord RecordFromRow(const store::Statement& row, std::int32_t signonId) {
    return SignOnRecord{signonId, row.Column(0).ToText(), row.Column(1).ToText(),
                        row.Column(2).ToText(), static_cast<Date>(row.Column(3).ToInt64())};
}

// Any one row will do, because the rows of a sign-on differ only in their handle hash.
std::optional<SignOnRecord> FindBySignonId(store::Database& db, std::int32_t signonId) {
    store::Statement query = db.Prepare(
        "SELECT USERID, COMPANYID, LANGUAGE, SESSIONDATE FROM SYSIGNON WHERE SIGNONID = ?1 "
        "LIMIT 1");
    query.Bind(1, signonId);
    if (!query.Step()) return std::nullopt;
    return RecordFromRow(query, signonId);
}

}  // namespace

SignOnRegistry::SignOnRegistry(Installation installation)
    : installation_(std::move(installation)) {}

SignOnTicket SignOnRegistry::SignOn(const std::string& companyId, const std::string& userId,
                                    std::string_view password, Date sessionDate) {
    store::Database db = OpenSystemDatabase(installation_);
    if (!CompanyExists(db, companyId))
        throw PlatformError(errors::kInvalidCall, kSource,
                            "The company \"" + companyId + "\" does not exist.");
    // Every result but Valid, an inactive user included, ends in the same message, so the caller
    // cannot tell the cases apart.
    if (CheckPassword(db, userId, password) != PasswordCheck::Valid)
        throw PlatformError(errors::kPermission, kSource, kNotValid);
    if (!IsValidDate(sessionDate))
        throw PlatformError(errors::kInvalidCall, kSource, "The session date is not valid.");
    store::Transaction transaction(db);
    // The user and company ids are stored as the caller typed them, while the language comes from
    // the user's row.
    SignOnRecord record{NewSignonId(db), userId, companyId, UserLanguage(db, userId), sessionDate};
    SignOnTicket ticket{NewObjectHandle(), record.signonId};
    InsertHandle(db, ticket.objectHandle, record);
    transaction.Commit();
    return ticket;
}

std::string SignOnRegistry::IssueHandle(std::int32_t signonId) {
    store::Database db = OpenSystemDatabase(installation_);
    store::Transaction transaction(db);
    std::optional<SignOnRecord> record = FindBySignonId(db, signonId);
    if (!record) throw PlatformError(errors::kPermission, kSource, "The user is not signed on.");
    // The plain handle exists only in this return value; the table receives its hash, so a lost
    // handle cannot be read back, only replaced by a new one.
    std::string handle = NewObjectHandle();
    InsertHandle(db, handle, *record);
    transaction.Commit();
    return handle;
}

std::optional<SignOnRecord> SignOnRegistry::Find(const std::string& objectHandle,
                                                 std::int32_t signonId) const {
    // Blank input is answered without opening the database.
    if (objectHandle.empty() || signonId == 0) return std::nullopt;
    store::Database db = OpenSystemDatabase(installation_, store::OpenMode::ReadOnly);
    store::Statement query = db.Prepare(
        "SELECT USERID, COMPANYID, LANGUAGE, SESSIONDATE FROM SYSIGNON "
        "WHERE HANDLEHASH = ?1 AND SIGNONID = ?2");
    query.BindAll({HandleHash(objectHandle), signonId});
    if (!query.Step()) return std::nullopt;
    return RecordFromRow(query, signonId);
}

void SignOnRegistry::SignOff(std::int32_t signonId) {
    store::Database db = OpenSystemDatabase(installation_);
    store::Statement remove = db.Prepare("DELETE FROM SYSIGNON WHERE SIGNONID = ?1");
    remove.Bind(1, signonId);
    remove.Run();
}

}  // namespace platform::erp

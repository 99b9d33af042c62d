/*
 * Serves user records from the system database under integer handles, and checks passwords without
 * needing one. usrOpen puts a read-only database of its own behind each handle in open_, and
 * usrClose drops it. The three get routines differ only in the Seek they pass to Read, which takes
 * its key from the record buffer and writes the found id and name back there. A caller therefore
 * sets the id once with SetRecordUserID and can walk on with repeated usrGetNext calls, each found
 * id being the next key.
 */
#include "platform/erp/UserRecords.h"

#include <algorithm>

#include "platform/erp/SystemTables.h"
#include "platform/erp/UserAccounts.h"
#include "platform/store/FieldValue.h"
#include "platform/store/Statement.h"

namespace platform::erp {

namespace {

constexpr size_t kIdOffset = 2;
constexpr size_t kIdSize = 8;
constexpr size_t kNameOffset = 10;
constexpr size_t kNameSize = 60;
constexpr std::uint16_t kRecordLength = 85;

// Blanks the whole field first so that a shorter text leaves nothing of the previous one behind:
// "ANNA" in the 8-byte id field becomes "ANNA" and four blanks. A text longer than the field is
// copied only up to size.
void PutField(UserRecordBuffer& record, size_t offset, size_t size, const std::string& text) {
    std::fill_n(record.begin() + static_cast<std::ptrdiff_t>(offset), size, std::uint8_t{' '});
    std::copy_n(text.begin(), std::min(size, text.size()),
                record.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::string GetField(const UserRecordBuffer& record, size_t offset, size_t size) {
    return store::TrimRight(
        std::string(record.begin() + static_cast<std::ptrdiff_t>(offset),
                    record.begin() + static_cast<std::ptrdiff_t>(offset + size)));
}

// equal takes precedence over orAfter; with neither set the search is strictly after the key. The
// ordering is what makes LIMIT 1 yield the nearest id.
const char* SeekSql(bool equal, bool orAfter) {
    if (equal) return "SELECT USERID, NAME FROM SYUSER WHERE USERID = ?1";
    if (orAfter)
        return "SELECT USERID, NAME FROM SYUSER WHERE USERID >= ?1 ORDER BY USERID LIMIT 1";
    return "SELECT USERID, NAME FROM SYUSER WHERE USERID > ?1 ORDER BY USERID LIMIT 1";
}

}  // namespace

UserRecords::UserRecords(Installation installation) : installation_(std::move(installation)) {}

UserRecords::~UserRecords() = default;

short UserRecords::usrOpen(short /*reserved*/, std::int32_t& handle) {
    try {
        auto db = std::make_unique<store::Database>(
            OpenSystemDatabase(installation_, store::OpenMode::ReadOnly));
        // Reached only once the database is open, so a failed open leaves the caller's handle as
        // it was and uses up no number.
        handle = nextHandle_++;
        open_[handle] = std::move(db);
        return kUsrOk;
    } catch (...) {
        return kUsrFailed;
    }
}

short UserRecords::usrClose(std::int32_t handle) {
    return open_.erase(handle) == 1 ? kUsrOk : kUsrNotOpen;
}

short UserRecords::usrGet(std::int32_t handle, UserRecordBuffer& record) {
    return Read(handle, record, Seek::Equal);
}

short UserRecords::usrGetGE(std::int32_t handle, UserRecordBuffer& record) {
    return Read(handle, record, Seek::AtOrAfter);
}

short UserRecords::usrGetNext(std::int32_t handle, UserRecordBuffer& record) {
    return Read(handle, record, Seek::After);
}

short UserRecords::Read(std::int32_t handle, UserRecordBuffer& record, Seek seek) {
    auto it = open_.find(handle);
    if (it == open_.end()) return kUsrNotOpen;
    // The length word is stored low byte first, so 85 is the bytes 85, 0. A buffer still all zero
    // has length 0 and is refused before its id is used.
    if (record[0] + 256 * record[1] < kRecordLength) return kUsrBadArgument;
    try {
        store::Statement query =
            it->second->Prepare(SeekSql(seek == Seek::Equal, seek == Seek::AtOrAfter));
        query.Bind(1, RecordUserID(record));
        // The buffer is still unchanged here, so after kUsrNotFound it holds the key that was
        // searched for.
        if (!query.Step()) return kUsrNotFound;
        PutField(record, kIdOffset, kIdSize, query.Column(0).ToText());
        PutField(record, kNameOffset, kNameSize, query.Column(1).ToText());
        return kUsrOk;
    } catch (...) {
        return kUsrFailed;
    }
}

short UserRecords::usrValidate(short /*reserved*/, std::string_view userId,
                               std::string_view password) {
    // The id may come blank-padded, so it is trimmed before the form check. Both checks precede
    // the open, so malformed input never reaches the database.
    const std::string id = store::TrimRight(std::string(userId));
    if (!IsValidUserId(id) || !IsValidPassword(password)) return kUsrBadArgument;
    try {
        store::Database db = OpenSystemDatabase(installation_, store::OpenMode::ReadOnly);
        switch (CheckPassword(db, id, password)) {
            case PasswordCheck::Valid:
                return kUsrOk;
            case PasswordCheck::Inactive:
                return kUsrInactive;
            case PasswordCheck::BadInput:
                return kUsrBadArgument;
            case PasswordCheck::Invalid:
                break;
        }
        return kUsrInvalid;
    } catch (...) {
        return kUsrFailed;
    }
}

// Sets the length word along with the id, since Read refuses a buffer without it. The name field
// is left alone.
void UserRecords::SetRecordUserID(UserRecordBuffer& record, const std::string& userId) {
    record[0] = static_cast<std::uint8_t>(kRecordLength & 0xFF);
    record[1] = static_cast<std::uint8_t>(kRecordLength >> 8);
    PutField(record, kIdOffset, kIdSize, userId);
}

std::string UserRecords::RecordUserID(const UserRecordBuffer& record) {
    return GetField(record, kIdOffset, kIdSize);
}

std::string UserRecords::RecordName(const UserRecordBuffer& record) {
    return GetField(record, kNameOffset, kNameSize);
}

}  // namespace platform::erp

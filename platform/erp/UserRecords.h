#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/erp/Installation.h"
#include "platform/store/Database.h"

namespace platform::erp {

// The user record as the usr* routines exchange it: a length word (85) at 0, the user id at 2
// (8 bytes) and the name at 10 (60 bytes), both blank-padded without terminator; 16 bytes
// not used.
using UserRecordBuffer = std::array<std::uint8_t, 86>;

// The platform's user-record routines over the system database. Every routine answers a code:
inline constexpr short kUsrOk = 0;
inline constexpr short kUsrNotOpen = 1;      // handle not open
inline constexpr short kUsrBadArgument = 2;  // id or password of a form no user has, bad buffer
inline constexpr short kUsrNotFound = 4;     // no such record, or no record after it
inline constexpr short kUsrFailed = 9;       // the system database failed
inline constexpr short kUsrInvalid = 31;     // user id or password not valid (not saying which)
inline constexpr short kUsrInactive = 51;    // valid password of an inactive user
class UserRecords {
  public:
    explicit UserRecords(Installation installation);
    ~UserRecords();
    UserRecords(const UserRecords&) = delete;
    UserRecords& operator=(const UserRecords&) = delete;

    short usrOpen(short reserved, std::int32_t& handle);
    short usrClose(std::int32_t handle);
    // Read the record of the id in the buffer, the first at or after it, or the one after it.
    short usrGet(std::int32_t handle, UserRecordBuffer& record);
    short usrGetGE(std::int32_t handle, UserRecordBuffer& record);
    short usrGetNext(std::int32_t handle, UserRecordBuffer& record);
    // The user id and the password as given or blank-padded (trailing blanks do not count).
    // An id longer than 8 characters or a password longer than 64 is refused with
    // kUsrBadArgument, never cut.
    // Nothing of the password is kept or reported.
    short usrValidate(short reserved, std::string_view userId, std::string_view password);

    // Helpers for the buffer's fields.
    static void SetRecordUserID(UserRecordBuffer& record, const std::string& userId);
    static std::string RecordUserID(const UserRecordBuffer& record);
    static std::string RecordName(const UserRecordBuffer& record);

  private:
    enum class Seek { Equal, AtOrAfter, After };
    short Read(std::int32_t handle, UserRecordBuffer& record, Seek seek);

    Installation installation_;
    std::map<std::int32_t, std::unique_ptr<store::Database>> open_;
    std::int32_t nextHandle_ = 1;
};

}  // namespace platform::erp

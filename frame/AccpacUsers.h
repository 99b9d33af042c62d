#pragma once

#include <cstdint>
#include <string>

#include "platform/erp/Installation.h"
#include "platform/erp/UserRecords.h"

namespace qz {

// The platform's user records: validates a user id and password pair, and reads the records in
// id order. The password is only passed on: never kept, logged or shown.
class AccpacUsers {
  public:
    static constexpr size_t kUserIdSize = 8;
    static constexpr size_t kNameSize = 60;
    static constexpr size_t kNameOffset = 10;

    explicit AccpacUsers(platform::erp::Installation installation);
    ~AccpacUsers();
    AccpacUsers(const AccpacUsers&) = delete;
    AccpacUsers& operator=(const AccpacUsers&) = delete;

    // True when the platform accepts the pair. The password is upper-cased first unless the
    // platform supports increased password complexity. A user id longer than 8 characters is
    // refused (LastError 2), never cut; a failing version query answers false with LastError 9.
    bool Validate(const std::string& sUserID, const std::string& sPassword);
    // Return code of the last platform call; 0 for success.
    std::int16_t LastError() const { return lastError_; }
    // Asked of a scratch session of its own; the product update comes from the platform's INI
    // file in the runtime folder the registry names. Failures propagate.
    bool SupportsIncreasedPasswordComplexity() const;

    bool OPEN_();
    void CLOSE_();
    bool IsOpen() const { return isOpen_; }
    // The record of the user id in the buffer, the first at or after it, the next one.
    bool Get_();
    bool GetGE();
    bool GetNext();

    std::string UserID() const;
    // False, with the buffer unchanged, for an id longer than 8 characters.
    bool SetUserID(const std::string& userId);
    // A blank name gives the user id.
    std::string Name() const;
    void SetName(const std::string& name);

  private:
    using Routine = short (platform::erp::UserRecords::*)(std::int32_t,
                                                          platform::erp::UserRecordBuffer&);
    bool Read(Routine routine);
    std::string ProductUpdate() const;

    platform::erp::Installation installation_;
    platform::erp::UserRecords records_;
    std::int32_t handle_ = 0;
    platform::erp::UserRecordBuffer record_{};
    std::int16_t lastError_ = 0;
    bool isOpen_ = false;
};

}  // namespace qz

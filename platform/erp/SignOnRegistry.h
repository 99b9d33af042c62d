#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/DateTime.h"
#include "platform/erp/Installation.h"

namespace platform::erp {

// What the desktop hands a screen: an object handle and a sign-on id.
struct SignOnTicket {
    std::string objectHandle;
    std::int32_t signonId = 0;
};

// A signed-on user, as an issued pair names it.
struct SignOnRecord {
    std::int32_t signonId = 0;
    std::string userId;
    std::string companyId;
    std::string language;
    Date sessionDate = kBlankDate;
};

// Sign-ons issued by the desktop, kept in the system database (table SYSIGNON) so that every
// program of the installation can check a pair. The object handle is a random 128-bit token
// kept only as its hash; the sign-on id is a random positive number. A pair is valid until its
// sign-on is signed off.
class SignOnRegistry {
  public:
    explicit SignOnRegistry(Installation installation);

    // Checks the user's password and the company; a wrong user id or password throws
    // PlatformError(errors::kPermission) "The user ID or password is not valid." without saying
    // which; an unknown company throws kInvalidCall. The password is not kept.
    SignOnTicket SignOn(const std::string& companyId, const std::string& userId,
                        std::string_view password, Date sessionDate);
    // A further object handle for a signed-on user (a screen the desktop or a screen launches).
    // Throws kPermission when the sign-on id is not signed on.
    std::string IssueHandle(std::int32_t signonId);
    // The sign-on that issued this pair, or nothing.
    std::optional<SignOnRecord> Find(const std::string& objectHandle, std::int32_t signonId) const;
    void SignOff(std::int32_t signonId);

  private:
    Installation installation_;
};

}  // namespace platform::erp

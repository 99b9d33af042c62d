#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "desktop/SignOnService.h"

namespace testsupport {

// Signs on "ADMIN" with the password "secret" to company "SAMLTD"; anything else fails as a
// wrong password does.
class FakeSignOn : public qz::desktop::SignOnService {
  public:
    platform::erp::SignOnTicket SignOn(const std::string& companyId, const std::string& userId,
                                       std::string_view password) override;
    void SignOff(std::int32_t signonId) override { signedOffId = signonId; }

    bool signedOn = false;
    std::int32_t signedOffId = 0;
};

}  // namespace testsupport

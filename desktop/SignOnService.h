#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/erp/SignOnRegistry.h"

namespace qz::desktop {

// Signs the desktop's user on and off. The password is used for the check only.
class SignOnService {
  public:
    virtual ~SignOnService() = default;
    // Throws platform::PlatformError when the user cannot sign on to the company.
    virtual platform::erp::SignOnTicket SignOn(const std::string& companyId,
                                               const std::string& userId,
                                               std::string_view password) = 0;
    virtual void SignOff(std::int32_t signonId) = 0;
};

}  // namespace qz::desktop

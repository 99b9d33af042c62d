#pragma once

#include "desktop/SignOnService.h"
#include "platform/erp/SignOnRegistry.h"
#include "platform/os/Clock.h"

namespace qz::desktop {

// Signs on through the installation's sign-on registry, dated by the clock's today.
class ErpSignOn : public SignOnService {
  public:
    // The clock must outlive this object.
    ErpSignOn(const std::string& root, const platform::os::Clock& clock);

    platform::erp::SignOnTicket SignOn(const std::string& companyId, const std::string& userId,
                                       std::string_view password) override;
    void SignOff(std::int32_t signonId) override;

  private:
    platform::erp::SignOnRegistry registry_;
    const platform::os::Clock& clock_;
};

}  // namespace qz::desktop

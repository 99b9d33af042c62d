#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/erp/DatabaseLink.h"
#include "platform/erp/Session.h"

namespace qz::desktop {

// The session and read-only company link of a screen opened with an object handle and sign-on
// id the desktop issued. The server name is the installation root (the desktop's root when
// empty). A pair that was never issued or was signed off fails with PlatformError.
class LaunchedScreenSession {
  public:
    LaunchedScreenSession(const std::string& deskRoot, const std::string& serverName,
                          const std::string& objectHandle, std::int32_t signonId);

    platform::erp::Session& Session() { return *session_; }
    platform::erp::DatabaseLink& Company() { return *company_; }
    const platform::erp::Installation& Installation() const { return session_->GetInstallation(); }

  private:
    std::shared_ptr<platform::erp::Session> session_;
    std::unique_ptr<platform::erp::DatabaseLink> company_;
};

}  // namespace qz::desktop

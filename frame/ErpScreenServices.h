#pragma once

#include <memory>
#include <string>

#include "frame/ScreenServices.h"
#include "platform/erp/SessionServices.h"

namespace platform::os {
class Shell;
}
namespace platform::store {
class RuleRegistry;
}

namespace qz {

// The frame's platform operations bound to the platform stand-ins of the installation under
// root: its session manager, sessions, links and resource modules, its registry file, its
// product and platform INI files and the platform program's version. The rules (when given)
// and every service must outlive the controls made with the result. Without a shell the
// desktop services start things (SpawnShell).
ScreenServices MakeErpScreenServices(const std::string& root, platform::ui::UiServices* ui,
                                     platform::erp::SessionServices sessionServices = {},
                                     const platform::store::RuleRegistry* rules = nullptr,
                                     std::shared_ptr<platform::os::Shell> shell = nullptr);

}  // namespace qz

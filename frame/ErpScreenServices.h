#pragma once

#include <string>

#include "frame/ScreenServices.h"
#include "platform/erp/SessionServices.h"

namespace platform::store {
class RuleRegistry;
}

namespace qz {

// The frame's platform operations bound to the platform stand-ins of the installation under
// root: its session manager, sessions, links and resource modules, its registry file, its
// product and platform INI files and the platform program's version. The rules (when given)
// and every service must outlive the controls made with the result.
ScreenServices MakeErpScreenServices(const std::string& root, platform::ui::UiServices* ui,
                                     platform::erp::SessionServices sessionServices = {},
                                     const platform::store::RuleRegistry* rules = nullptr);

}  // namespace qz

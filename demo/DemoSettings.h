#pragma once

#include <string>

namespace demo {

// Writes the settings a fresh installation holds, into the installation being built under
// folder (the registry names its folders relative to the root, so the installation may move):
//   <folder>/registry.qzr                     the platform's configuration key (Programs,
//                                             SharedData)
//   <folder>/SharedData/COMPANY/VantrellProductivityTools.ini   [MENU] switches, [ShipOrders]
//   <folder>/Programs/QZ61A/QZ.ini            [QZ] BuildNumber
//   <folder>/Programs/Runtime/a4w.ini         [General] ProductUpdate
// The folders must exist. Failures throw PlatformError.
void CreateDemoSettingsFiles(const std::string& folder);

}  // namespace demo

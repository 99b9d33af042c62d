#pragma once

#include <string>

namespace demo {

// Writes the settings a fresh installation holds, into the installation being built under
// folder for the root it will finally have (the registry names the final folders):
//   <folder>/registry.qzr                     the platform's configuration key (Programs,
//                                             SharedData)
//   <folder>/SharedData/COMPANY/VantrellProductivityTools.ini   [MENU] switches, [ShipOrders]
//   <folder>/Programs/QZ61A/QZ.ini            [QZ] BuildNumber
//   <folder>/Programs/Runtime/a4w.ini         [General] ProductUpdate
// The folders must exist. Failures throw PlatformError.
void CreateDemoSettingsFiles(const std::string& folder, const std::string& root);

}  // namespace demo

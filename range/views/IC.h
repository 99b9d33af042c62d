#pragma once

#include <string>

namespace qz {
class AccpacConnection;
}

// Inventory Control (options view IC0380). Cached answers are kept per company (the cost
// right per company and user), so screens of several companies in one program each get their
// own company's answer.
namespace qz::IC {

// The version of the company's active Inventory Control application; "" when it is not active.
std::string ActiveVersion(AccpacConnection& connection);
// 4 when field 5 of IC0380 is set, else 0.
int QuantityDecimals(AccpacConnection& connection);
// True when the session reports the platform module "SN" as present.
bool HasSerialLotNumbers(AccpacConnection& connection);
// Whether the user holds the cost right: "ICCOST" when Inventory Control is active, else
// "POCOST".
bool HasCostRight(AccpacConnection& connection);

}  // namespace qz::IC

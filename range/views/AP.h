#pragma once

namespace qz {
class AccpacConnection;
}

// Payables options (view AP0001), read at each call.
namespace qz::AP {

// Field 3 of AP0001 as true/false.
bool IsMulticurrency(AccpacConnection& connection);

}  // namespace qz::AP

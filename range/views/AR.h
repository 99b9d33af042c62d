#pragma once

namespace qz {
class AccpacConnection;
}

// Receivables options (views AR0001 and AR0002), read at each call.
namespace qz::AR {

// Field 6 of AR0001 as true/false.
bool IsMultiCurrency(AccpacConnection& connection);
// True when field 62 of AR0002 is greater than 0.
bool UsesRetainage(AccpacConnection& connection);

}  // namespace qz::AR

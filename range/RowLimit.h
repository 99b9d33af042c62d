#pragma once

namespace qz {

class AccpacConnection;
class RangeModule;

// The most rows a range screen's grid holds, and what the user is told when a Load or an
// import reaches it.
namespace RowLimit {

// Whether the grid holds the most rows it can.
bool Reached(const RangeModule& range);
// The row-limit message (the row count and the selection's description), queued and shown.
void Show(RangeModule& range, AccpacConnection& connection);
// At the limit: the records-included label refreshed, the first row made active and the message
// shown; true then.
bool StopAt(RangeModule& range, AccpacConnection& connection);

}  // namespace RowLimit
}  // namespace qz

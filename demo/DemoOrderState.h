#pragma once

#include <string>
#include <vector>

namespace demo {

// What an order of the demo company is like, as far as loading orders for shipping tells
// orders apart.
enum class DemoOrderState {
    Open,               // active order, item lines committed, nothing backordered
    Backordered,        // some item quantities backordered, the rest committed
    NotCommitted,       // item lines wholly backordered, nothing committed
    MiscellaneousOnly,  // item lines complete; only an open miscellaneous charge line is left
    OtherLocation,      // every line at a location other than the customer's
    MixedLocations,     // lines at several locations
    PartlyShipped,      // some of each line shipped before, the rest open
    Prepaid,            // open, with a prepayment recorded against the order
    OnHold,             // open lines, order on hold
    Quote,              // order type 4
    Future,             // order type 2
    Standing,           // order type 3
    Complete,           // order complete, every line complete
    Cleared,            // order complete and cleared by day end
    NothingToShip,      // incomplete order whose lines have no quantity left to ship
};

// Every state in the order the demo cycles through them (some repeat to weigh them).
const std::vector<DemoOrderState>& DemoOrderCycle();
// All states once.
const std::vector<DemoOrderState>& AllDemoOrderStates();
std::string DemoOrderStateName(DemoOrderState state);

}  // namespace demo

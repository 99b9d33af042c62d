/*
 * Supplies the fixed lists of demo order states and a readable name for each. One list is a
 * weighted sequence to step through when orders are generated; the other holds each state once, in
 * the order of the enum. Both are built on the first call and returned by reference, so callers
 * share one copy.
 */
#include "demo/DemoOrderState.h"

namespace demo {

const std::vector<DemoOrderState>& DemoOrderCycle() {
    using S = DemoOrderState;
    // The 20 entries weigh the states: Open stands four times, Backordered and Prepaid twice, the
    // other twelve once. NothingToShip first appears at position 18, so a run needs 18 orders to
    // show every state.
    static const std::vector<DemoOrderState> cycle = {
        S::Open,          S::Backordered,   S::NotCommitted,   S::MiscellaneousOnly,
        S::OtherLocation, S::Open,          S::MixedLocations, S::PartlyShipped,
        S::Prepaid,       S::OnHold,        S::Open,           S::Quote,
        S::Future,        S::Standing,      S::Complete,       S::Backordered,
        S::Cleared,       S::NothingToShip, S::Open,           S::Prepaid};
    return cycle;
}

const std::vector<DemoOrderState>& AllDemoOrderStates() {
    using S = DemoOrderState;
    static const std::vector<DemoOrderState> all = {
        S::Open,          S::Backordered,    S::NotCommitted,  S::MiscellaneousOnly,
        S::OtherLocation, S::MixedLocations, S::PartlyShipped, S::Prepaid,
        S::OnHold,        S::Quote,          S::Future,        S::Standing,
        S::Complete,      S::Cleared,        S::NothingToShip};
    return all;
}

std::string DemoOrderStateName(DemoOrderState state) {
    switch (state) {
        case DemoOrderState::Open:
            return "open";
        case DemoOrderState::Backordered:
            return "backordered";
        case DemoOrderState::NotCommitted:
            return "not committed";
        case DemoOrderState::MiscellaneousOnly:
            return "miscellaneous only";
        case DemoOrderState::OtherLocation:
            return "other location";
        case DemoOrderState::MixedLocations:
            return "mixed locations";
        case DemoOrderState::PartlyShipped:
            return "partly shipped";
        case DemoOrderState::Prepaid:
            return "prepaid";
        case DemoOrderState::OnHold:
            return "on hold";
        case DemoOrderState::Quote:
            return "quote";
        case DemoOrderState::Future:
            return "future";
        case DemoOrderState::Standing:
            return "standing";
        case DemoOrderState::Complete:
            return "complete";
        case DemoOrderState::Cleared:
            return "cleared";
        case DemoOrderState::NothingToShip:
            return "nothing to ship";
    }
    // Reached only for a value outside the enum. The switch has no default, so a compiler can warn
    // when a new state lacks a name.
    return "";
}

}  // namespace demo

#pragma once

#include "demo/DemoDeleteOrders.h"
#include "testsupport/DemoTemplate.h"

// What the demo template holds that the tests count on, in one place (tests/demo checks each
// against the template).
namespace testsupport::democounts {

inline constexpr int kOrders = kDemoTemplateOrders + demo::DemoDeleteOrders::kOrders;
inline constexpr int kCustomers = 19;
inline constexpr int kLocations = 4;
// Orders that Ship Orders loads with no range, criteria or option; of them, the prepaid ones,
// and the ones a run ships without an approver (the others exceed their credit limit).
inline constexpr int kLoadedOrders = 26;
inline constexpr int kLoadedPrepaidOrders = 4;
inline constexpr int kShippableOrders = 23;
// The earlier shipments and invoices of the orders.
inline constexpr int kShipments = 16;
inline constexpr int kInvoices = 15;
// The orders, shipments and invoices of customer C00001.
inline constexpr int kFirstCustomersOrders = 4;
inline constexpr int kFirstCustomersShipments = 4;
inline constexpr int kFirstCustomersInvoices = 4;

}  // namespace testsupport::democounts

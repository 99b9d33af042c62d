/*
 * Compares each pinned count with the result of a query on a copy of the demo template, one test
 * per table row. When the demo data changes, a failure here points at the constant to update.
 */
#include <gtest/gtest.h>

#include <string>

#include "testsupport/DemoCounts.h"
#include "testsupport/DemoTemplate.h"

// The counts the end-to-end tests pin are what the demo template holds.
namespace demo {
namespace {

namespace counts = testsupport::democounts;

struct HeldCount {
    const char* name;
    const char* query;
    int count;
};

// Each name becomes part of a test name, so it must be unique and free of blanks. The first
// customer's orders leave out type 4, the quotes, while the Orders total includes them.
const HeldCount kHeld[] = {
    {"Orders", "SELECT count(*) FROM OEORDH", counts::kOrders},
    {"Customers", "SELECT count(*) FROM ARCUS", counts::kCustomers},
    {"Locations", "SELECT count(*) FROM ICLOC", counts::kLocations},
    {"Shipments", "SELECT count(*) FROM OESHIH", counts::kShipments},
    {"Invoices", "SELECT count(*) FROM OEINVH", counts::kInvoices},
    {"FirstCustomersOrders", "SELECT count(*) FROM OEORDH WHERE CUSTOMER = 'C00001' AND TYPE <> 4",
     counts::kFirstCustomersOrders},
    {"FirstCustomersShipments", "SELECT count(*) FROM OESHIH WHERE CUSTOMER = 'C00001'",
     counts::kFirstCustomersShipments},
    {"FirstCustomersInvoices", "SELECT count(*) FROM OEINVH WHERE CUSTOMER = 'C00001'",
     counts::kFirstCustomersInvoices},
};

class DemoCountsTest : public ::testing::TestWithParam<HeldCount> {};

TEST_P(DemoCountsTest, TheTemplateHoldsTheCountTheTestsPin) {
    const testsupport::DemoCopy demo;
    // The query result is text, so the number is converted before comparing.
    EXPECT_EQ(demo.Query(GetParam().query).at(0), std::to_string(GetParam().count));
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoCountsTest, ::testing::ValuesIn(kHeld),
                         [](const ::testing::TestParamInfo<HeldCount>& held) {
                             return std::string(held.param.name);
                         });

}  // namespace
}  // namespace demo

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "screens/shiporders/ShipOrderOutcome.h"

// Each outcome of shipping a row: whether the row is unticked, whether its shipment column is
// written, and the result line the run log gets.
namespace {

using qz::ShipOrderOutcome;
using Reason = ShipOrderOutcome::SkipReason;

struct OutcomeCase {
    const char* name;
    ShipOrderOutcome outcome;
    bool done;
    bool shipmentWritten;
    std::optional<std::string> line;
};

const qz::ShipOrderResultTexts kTexts{"Order", "%s %s: shipment %s.",
                                      "%s %s: shipment %s and invoice %s."};

class ShipOrderOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(ShipOrderOutcomeTest, MapsToRowAndLogLine) {
    const OutcomeCase& c = GetParam();
    EXPECT_EQ(c.outcome.Done(), c.done);
    EXPECT_EQ(c.outcome.ShipmentWritten(), c.shipmentWritten);
    EXPECT_EQ(qz::ResultLine(c.outcome, kTexts), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ShipOrderOutcomeTest,
    ::testing::Values(
        OutcomeCase{"Shipped", ShipOrderOutcome::Shipped("ORD1", "SH1"), true, true,
                    "Order ORD1: shipment SH1."},
        OutcomeCase{"Invoiced", ShipOrderOutcome::Invoiced("ORD1", "SH1", "IN1"), true, true,
                    "Order ORD1: shipment SH1 and invoice IN1."},
        // Nothing to ship: done, but the row keeps the shipment number it showed.
        OutcomeCase{"NothingToShip", ShipOrderOutcome::Skipped("ORD1", Reason::NothingToShip), true,
                    false, std::nullopt},
        OutcomeCase{"NotTicked", ShipOrderOutcome::Skipped("", Reason::NotTicked), false, false,
                    std::nullopt},
        // A refused order keeps its ticks; its messages are the log's, not a result line.
        OutcomeCase{"Failed", ShipOrderOutcome::Failed("ORD1", "Refused.", 1), false, false,
                    std::nullopt},
        OutcomeCase{"Cancelled", ShipOrderOutcome::Cancelled(), false, false, std::nullopt}),
    [](const ::testing::TestParamInfo<OutcomeCase>& testCase) { return testCase.param.name; });

}  // namespace

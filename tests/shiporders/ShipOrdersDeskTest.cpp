// The main job: the demo script played through qzdesk on a copy of the demo installation.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "demo/SystemSeed.h"
#include "testsupport/DemoCounts.h"
#include "testsupport/ScreenDeskRun.h"

namespace shipdesk {
namespace {

using testsupport::ScreenDeskRun;
namespace counts = testsupport::democounts;

class ShipOrdersDeskTest : public ::testing::Test {
  protected:
    // The assertion stops a test before its script runs and reports the returned text as the
    // reason.
    void SetUp() override { ASSERT_EQ(ScreenDeskRun::Missing(), ""); }
    ScreenDeskRun desk{"QZ6101"};
};

TEST_F(ShipOrdersDeskTest, DemoScriptShipsAndInvoicesEveryLoadedOrder) {
    const std::string script = testsupport::DemoScriptText("shiporders");
    ASSERT_FALSE(script.empty()) << "no demo script";
    // Counted before the run, because the expected numbers are the documents the run adds, not the
    // table totals.
    const int shipments = desk.Demo().Count("OESHIH");
    const int invoices = desk.Demo().Count("OEINVH");
    ASSERT_EQ(desk.Run(script), 0) << desk.Out();
    EXPECT_EQ(desk.Demo().Count("OESHIH") - shipments, counts::kShippableOrders) << desk.Out();
    EXPECT_EQ(desk.Demo().Count("OEINVH") - invoices, counts::kShippableOrders) << desk.Out();
    EXPECT_TRUE(desk.Printed("Ship the selected orders?")) << desk.Out();
    EXPECT_TRUE(desk.Printed("finished")) << desk.Out();
    const auto log = desk.Demo().LogLines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        // The line of 80 equals signs is the footer, which a run stopped midway does not log, so
        // finding it shows that this run got to its end.
        return line.find(std::string(80, '=')) != std::string::npos;
    }));
}

// The approver is refused with a wrong password; with the right one the run ships and approves
// every loaded order, those beyond their credit limit too.
TEST_F(ShipOrdersDeskTest, ARunApprovesEveryOrderOnceThePasswordIsRight) {
    const int before = desk.Demo().Count("OESHIH");
    // One script holds both attempts. The rows are ticked once, so the second click on cmdProcess
    // relies on the refused attempt leaving the ticks in place. Each attempt queues its own yes
    // ahead of the click that asks the question.
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "click cmdSelectAll\n"
                       "click cmdInvoiceAll\n"
                       "set afecApprovedBy APPR\n"
                       "set txtPassword not-the-password\n"
                       "answer yes\n"
                       "click cmdProcess\n"
                       "set txtPassword " +
                       demo::DemoPassword() +
                       "\n"
                       "answer yes\n"
                       "click cmdProcess\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.Printed("The approver password is not correct.")) << desk.Out();
    // Compared with the loaded orders, not the shippable ones as in the demo script test, because
    // the approval also lets through orders beyond their credit limit.
    EXPECT_EQ(desk.Demo().Count("OESHIH") - before, counts::kLoadedOrders) << desk.Out();
    // Counts the whole table without a starting value, so it holds only while the demo data has no
    // shipment approved by APPR. The query answers text, hence the conversion of the expected
    // count.
    EXPECT_EQ(desk.Demo().Query("SELECT count(*) FROM OESHIH WHERE APPROVEBY = 'APPR'").at(0),
              std::to_string(counts::kLoadedOrders));
}

}  // namespace
}  // namespace shipdesk

// The Ship Orders screen on the demo company through qzdesk: Load, Process and its stops.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ShipOrdersDesk.h"
#include "demo/SystemSeed.h"
#include "testsupport/DemoCounts.h"

namespace shipdesk {
namespace {

namespace counts = testsupport::democounts;

// Each test plays a script on its own desk and then compares the printed dumps and message boxes
// with the rows in the company's tables. Shipments are measured as a difference in the row count
// of OESHIH, so those already there do not matter.
class ShipOrdersRunTest : public ShipOrdersDeskFixture {
  protected:
    // Loads and ticks the first `count` rows for shipping.
    static std::string LoadAndTick(int count) { return "click cmdLoad\n" + TickRows(count); }
    // Process with the approver and password entered and the confirmation answered Yes;
    // answers the number of shipments the run wrote.
    int ProcessWithApprover(const std::string& approver, const std::string& password) {
        // Taken before the script runs, since the answer is the growth of the table and not its
        // size.
        const int before = desk.Count("OESHIH");
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed script is
        // recorded here and the count is still returned. Zero is expected even when the approver
        // is refused: the refusal is a message box, not a script error.
        EXPECT_EQ(
            desk.Run(LoadAndTick(1) + "set afecApprovedBy " + approver + "\nset txtPassword " +
                     password + "\nanswer yes\nclick cmdProcess\ndump agOrders\n"),
            0)
            << desk.Out();
        return desk.Count("OESHIH") - before;
    }
};

// Checks the number of rows against the demo count, then that no order the database marks as unfit
// is among them.
TEST_F(ShipOrdersRunTest, LoadListsOnlyOrdersThatCanShip) {
    ASSERT_EQ(desk.Run("click cmdLoad\ndump agOrders\n"), 0) << desk.Out();
    const auto orders = desk.Orders();
    EXPECT_EQ(orders.size(), static_cast<std::size_t>(counts::kLoadedOrders)) << desk.Out();
    // An order is unfit when any one of these holds: it is on hold, its type is not 1, or its
    // completion is 2 or higher.
    const auto refused = desk.Demo().Query(
        "SELECT ORDNUMBER FROM OEORDH WHERE ONHOLD <> 0 OR TYPE <> 1 OR COMPLETE >= 2");
    // Without an unfit order in the demo data the loop below would check nothing and still pass.
    ASSERT_GT(refused.size(), 0u);
    for (const auto& order : refused)
        EXPECT_EQ(std::count(orders.begin(), orders.end(), order), 0) << order;
    // Load by itself selects nothing: no row is ticked for shipping and every invoice cell reads
    // No.
    EXPECT_EQ(desk.Ticked(), 0);
    for (const auto& cell : desk.Column(kInvoiceTitle)) EXPECT_EQ(cell, "No");
}

TEST_F(ShipOrdersRunTest, PrepaidOptionLoadsOnlyPrepaidOrders) {
    ASSERT_EQ(desk.Run("click chkOnlyShipOrdersThatHaveBeenPrepaid\n"
                       "click cmdLoad\n"
                       "dump agOrders\n"),
              0)
        << desk.Out();
    const auto orders = desk.Orders();
    EXPECT_EQ(orders.size(), static_cast<std::size_t>(counts::kLoadedPrepaidOrders)) << desk.Out();
    // The prepaid orders are worked out from the receipts table, apart from the screen. Each
    // loaded order must appear there exactly once, so a second matching receipt for the same order
    // would fail the check.
    const auto prepaid = desk.Demo().Query(
        "SELECT IDORDER FROM ARTCP WHERE CODEPYMTYP = 'CA' AND TRANSTYPE = 57 AND PAYMTYPE = 4");
    for (const auto& order : orders)
        EXPECT_EQ(std::count(prepaid.begin(), prepaid.end(), order), 1) << order;
}

// An empty item list means that no order matches, not that the item filter is left out.
TEST_F(ShipOrdersRunTest, SpecificItemsWithAnEmptyListLoadNothing) {
    ASSERT_EQ(desk.Run("click optSepecificItems\nclick cmdLoad\ndump agOrders\n"), 0) << desk.Out();
    EXPECT_EQ(desk.Dumped("agOrders", "Rows"), "0") << desk.Out();
}

// Loads twice in one script: first with a location that does not exist, which gives a message and
// no rows, then with WH2.
TEST_F(ShipOrdersRunTest, SpecificLocationLoadsOnlyOrdersWithLinesThere) {
    ASSERT_EQ(desk.Run("set cboLocation Specific location\n"
                       "set afecLocation NOWHR\n"
                       "click cmdLoad\n"
                       "dump agOrders\n"
                       "set afecLocation WH2\n"
                       "click cmdLoad\n"
                       "dump agOrders\n"),
              0)
        << desk.Out();
    EXPECT_TRUE(desk.BoxShown("NOWHR does not exist.")) << desk.Out();
    // One line for each dump, in script order: index 0 belongs to the refused location. The orders
    // read below have to come from the second dump, as the first has no rows.
    const auto grids = desk.Lines(R"j("control":"agOrders")j");
    ASSERT_EQ(grids.size(), 2u) << desk.Out();
    EXPECT_NE(grids[0].find(R"j("Rows":"0")j"), std::string::npos) << grids[0];
    const auto orders = desk.Orders();
    // DISTINCT matters: an order with two open lines at WH2 would otherwise be listed twice and
    // fail the exact count of 1.
    const auto there = desk.Demo().Query(
        "SELECT DISTINCT h.ORDNUMBER FROM OEORDD d JOIN OEORDH h ON h.ORDUNIQ = d.ORDUNIQ "
        "WHERE d.LOCATION = 'WH2' AND d.LINETYPE = 1 AND d.COMPLETE = 0");
    ASSERT_GT(orders.size(), 0u) << desk.Out();
    for (const auto& order : orders)
        EXPECT_EQ(std::count(there.begin(), there.end(), order), 1) << order;
}

// Three ticked orders, all set to be invoiced, must add exactly three shipments and three
// invoices.
TEST_F(ShipOrdersRunTest, FullRunShipsAndInvoicesTheTickedOrders) {
    const int shipmentsBefore = desk.Count("OESHIH");
    const int invoicesBefore = desk.Count("OEINVH");
    ASSERT_EQ(desk.Run(LoadAndTick(3) + "click cmdInvoiceAll\n"
                                        "answer yes\n"
                                        "click cmdProcess\n"
                                        "dump agOrders\n"),
              0)
        << desk.Out();
    EXPECT_EQ(desk.Count("OESHIH") - shipmentsBefore, 3) << desk.Out();
    EXPECT_EQ(desk.Count("OEINVH") - invoicesBefore, 3) << desk.Out();
    const auto log = desk.Logged();
    EXPECT_TRUE(HasLine(log, "and invoice")) << ::testing::PrintToString(log);
    EXPECT_TRUE(desk.BoxShown("finished")) << desk.Out();
    // The row of 80 equals signs is the log's footer. The cancelled run further down checks that
    // it is absent, so the two tests together tie it to a run that reached its end.
    EXPECT_TRUE(HasLine(log, std::string(80, '=')));
    EXPECT_TRUE(HasLine(log, "Shipping"));
    EXPECT_FALSE(HasLine(log, "cancelled"));
    EXPECT_EQ(desk.Ticked(), 0) << desk.Out();  // reloaded: no row is ticked
}

// The run stops before the confirmation, so the script needs no answer line.
TEST_F(ShipOrdersRunTest, NothingTickedStartsNoRun) {
    const int before = desk.Count("OESHIH");
    ASSERT_EQ(desk.Run("click cmdLoad\nclick cmdProcess\n"), 0) << desk.Out();
    EXPECT_TRUE(desk.BoxShown("No orders are selected for shipping.")) << desk.Out();
    EXPECT_EQ(desk.Count("OESHIH"), before);
    // Not even a header is logged when the run does not start.
    EXPECT_TRUE(desk.Logged().empty());
}

// Declining the question must leave the database and the tick as they were, so the user can press
// Process again without selecting anew.
TEST_F(ShipOrdersRunTest, AnsweringNoStartsNoRun) {
    const int before = desk.Count("OESHIH");
    ASSERT_EQ(desk.Run(LoadAndTick(1) + "answer no\nclick cmdProcess\ndump agOrders\n"), 0)
        << desk.Out();
    EXPECT_TRUE(desk.BoxShown("Ship the selected orders?")) << desk.Out();
    EXPECT_EQ(desk.Count("OESHIH"), before);
    EXPECT_EQ(desk.Ticked(), 1) << desk.Out();
}

// Cancel in the middle of the run: the rows done stay done and unticked, the others keep their
// ticks; no footer, no summary, no reload.
TEST_F(ShipOrdersRunTest, CancelDuringARunKeepsTheRowsDoneAndNothingFollows) {
    const int before = desk.Count("OESHIH");
    // The cancel is set to arrive part way through four orders. The exact number shipped by then
    // is not fixed here; the checks accept one to three.
    ASSERT_EQ(desk.Run(LoadAndTick(4) + "dump agOrders\n"
                                        "answer yes\n"
                                        "cancel-after 8\n"
                                        "click cmdProcess\n"
                                        "dump agOrders\n"
                                        "dump lblRecordsSelected\n"
                                        "dump cmdLoad\n"),
              0)
        << desk.Out();
    // The first dump is taken before the run and the second after it; the ticks and orders checked
    // below are those left by the run.
    const auto grids = desk.Lines(R"j("control":"agOrders")j");
    ASSERT_EQ(grids.size(), 2u) << desk.Out();
    const int shipped = desk.Count("OESHIH") - before;
    EXPECT_GE(shipped, 1) << desk.Out();
    EXPECT_LT(shipped, 4) << desk.Out();
    // A reload would drop the shipped orders from the grid, so an unchanged row count shows that
    // none took place.
    EXPECT_EQ(desk.Orders().size(), static_cast<std::size_t>(counts::kLoadedOrders));  // no reload
    // With two orders shipped, for example, two of the four ticks must remain.
    EXPECT_EQ(desk.Ticked(), 4 - shipped) << desk.Out();  // done rows unticked
    EXPECT_FALSE(HasLine(desk.Logged(), std::string(80, '=')));
    EXPECT_FALSE(desk.BoxShown("finished")) << desk.Out();
    // The label's count must follow the rows as the run unticks them, not stay at the four first
    // selected.
    EXPECT_EQ(desk.Selected(), desk.Ticked()) << desk.Out();
    // The screen stays open: it closes only when the script has ended.
    EXPECT_EQ(desk.Dumped("cmdLoad", "Enabled"), "True") << desk.Out();
    EXPECT_GT(desk.Out().find(R"j("event":"OnUIAppClosed")j"),
              desk.Out().find(R"j("control":"cmdLoad")j"))
        << desk.Out();
}

// The wrong password must stop the run before anything is written, and the order stays ticked for
// another try.
TEST_F(ShipOrdersRunTest, ApproverWithWrongPasswordStopsTheRun) {
    EXPECT_EQ(ProcessWithApprover("APPR", "not-the-password"), 0);
    EXPECT_TRUE(desk.BoxShown("The approver password is not correct.")) << desk.Out();
    EXPECT_EQ(desk.Ticked(), 1) << desk.Out();
}

// The password is the valid demo one, so the refusal can only come from the user's missing right
// to approve.
TEST_F(ShipOrdersRunTest, ApproverWithoutCreditRightStopsTheRun) {
    EXPECT_EQ(ProcessWithApprover("CLERK", demo::DemoPassword()), 0);
    EXPECT_TRUE(desk.BoxShown("may not approve orders")) << desk.Out();
}

TEST_F(ShipOrdersRunTest, ValidApproverShipsWithApproval) {
    // The one new shipment counted here is what lets the next query take the highest SHIUNIQ as
    // the shipment of this run.
    EXPECT_EQ(ProcessWithApprover("APPR", demo::DemoPassword()), 1);
    EXPECT_EQ(desk.Demo().Query("SELECT APPROVEBY FROM OESHIH ORDER BY SHIUNIQ DESC LIMIT 1").at(0),
              "APPR");
}

}  // namespace
}  // namespace shipdesk

#include <gtest/gtest.h>

#include "ShipOrdersFaultFixture.h"
#include "platform/erp/PasswordHash.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"

// The Ship Orders screen on the demo company: opening, Load, Process and its stops.
namespace shipordertest {
namespace {

class ShipOrdersRunTest : public ShipOrdersOpenFixture {
  protected:
    // Loads and ticks the first `count` rows for shipping.
    void LoadAndTick(int count) {
        Load();
        ASSERT_GE(Harness().Rows(), count);
        for (int row = 0; row < count; ++row) Harness().Grid().UserClickCell(kShip, row);
    }
};

TEST_F(ShipOrdersRunTest, LoadListsOnlyOrdersThatCanShip) {
    Load();
    const auto orders = Harness().Orders();
    ASSERT_GT(orders.size(), 0u);
    const auto refused = Harness().Demo().Query(
        "SELECT ORDNUMBER FROM OEORDH WHERE ONHOLD <> 0 OR TYPE <> 1 OR COMPLETE >= 2");
    ASSERT_GT(refused.size(), 0u);
    for (const auto& order : refused)
        EXPECT_EQ(std::count(orders.begin(), orders.end(), order), 0) << order;
    EXPECT_EQ(Harness().Ticked(), 0);
    for (const auto& cell : Harness().Column(Harness().Screen().InvoiceColumn()))
        EXPECT_EQ(cell, "No");
}

TEST_F(ShipOrdersRunTest, PrepaidOptionLoadsOnlyPrepaidOrders) {
    Harness()
        .Screen()
        .Surface()
        .GetAs<platform::ui::CheckBox>("chkOnlyShipOrdersThatHaveBeenPrepaid")
        .SetState(1);
    Load();
    const auto orders = Harness().Orders();
    ASSERT_GT(orders.size(), 0u);
    const auto prepaid = Harness().Demo().Query(
        "SELECT IDORDER FROM ARTCP WHERE CODEPYMTYP = 'CA' AND TRANSTYPE = 57 AND PAYMTYPE = 4");
    for (const auto& order : orders)
        EXPECT_EQ(std::count(prepaid.begin(), prepaid.end(), order), 1) << order;
}

TEST_F(ShipOrdersRunTest, SpecificItemsWithAnEmptyListLoadNothing) {
    Harness().Click("optSepecificItems");
    Load();
    EXPECT_EQ(Harness().Rows(), 0);
}

TEST_F(ShipOrdersRunTest, SpecificLocationLoadsOnlyOrdersWithLinesThere) {
    auto& location = Harness().Screen().Surface().GetAs<platform::ui::ComboBox>("cboLocation");
    location.SetListIndex(1);
    Harness().Set("afecLocation", "NOWHR");
    Load();
    EXPECT_TRUE(Harness().BoxShown("NOWHR does not exist."))
        << ::testing::PrintToString(Harness().BoxTexts());
    EXPECT_EQ(Harness().Rows(), 0);
    Harness().Set("afecLocation", "WH2");
    Load();
    const auto orders = Harness().Orders();
    ASSERT_GT(orders.size(), 0u);
    const auto there = Harness().Demo().Query(
        "SELECT DISTINCT h.ORDNUMBER FROM OEORDD d JOIN OEORDH h ON h.ORDUNIQ = d.ORDUNIQ "
        "WHERE d.LOCATION = 'WH2' AND d.LINETYPE = 1 AND d.COMPLETE = 0");
    for (const auto& order : orders)
        EXPECT_EQ(std::count(there.begin(), there.end(), order), 1) << order;
}

TEST_F(ShipOrdersRunTest, FullRunShipsAndInvoicesTheTickedOrders) {
    const int shipmentsBefore = Harness().Demo().Count("OESHIH");
    const int invoicesBefore = Harness().Demo().Count("OEINVH");
    LoadAndTick(3);
    Harness().Click("cmdInvoiceAll");
    Harness().Process();
    const int shipped = Harness().Demo().Count("OESHIH") - shipmentsBefore;
    EXPECT_GT(shipped, 0);
    EXPECT_EQ(Harness().Demo().Count("OEINVH") - invoicesBefore, shipped);
    EXPECT_TRUE(HasLine(Harness().Demo().LogLines(), "and invoice"));
    EXPECT_TRUE(Harness().BoxShown("finished")) << ::testing::PrintToString(Harness().BoxTexts());
    const auto log = Harness().Demo().LogLines();
    EXPECT_TRUE(HasLine(log, std::string(80, '=')));
    EXPECT_TRUE(HasLine(log, "Shipping"));
    EXPECT_FALSE(HasLine(log, "cancelled"));
    EXPECT_EQ(Harness().Ticked(), 0);  // reloaded: no row is ticked
}

TEST_F(ShipOrdersRunTest, NothingTickedStartsNoRun) {
    Load();
    const int before = Harness().Demo().Count("OESHIH");
    Harness().Click("cmdProcess");
    EXPECT_TRUE(Harness().BoxShown("No orders are selected for shipping."));
    EXPECT_EQ(Harness().Demo().Count("OESHIH"), before);
    EXPECT_TRUE(Harness().Demo().LogLines().empty());
}

TEST_F(ShipOrdersRunTest, AnsweringNoStartsNoRun) {
    LoadAndTick(1);
    const int before = Harness().Demo().Count("OESHIH");
    Harness().ui.messageBoxes.Queue(platform::ui::MsgResult::No);
    Harness().Click("cmdProcess");
    EXPECT_EQ(Harness().Demo().Count("OESHIH"), before);
    EXPECT_EQ(Harness().Ticked(), 1);
}

// A stop in the middle of the run, by Cancel or by the container's close request: the rows done
// stay done and unticked, the others keep their ticks; no footer, no summary, no reload.
class StopDuringRun : public ShipOrdersRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StopDuringRun, RowsDoneStayDoneAndNothingFollows) {
    const bool byClose = GetParam();
    LoadAndTick(4);
    const int rows = Harness().Rows();
    const int before = Harness().Demo().Count("OESHIH");
    auto& screen = Harness().Screen();
    // A few yields into the run: after the first order, before the last.
    Harness().ui.messageLoop.PostAfterYields(8, [&screen, byClose] {
        if (byClose) {
            EXPECT_FALSE(screen.QueryCloseUIApp());
        } else {
            screen.Surface().GetByKey("cmdCancel").Click();
        }
    });
    Harness().Process();
    const int shipped = Harness().Demo().Count("OESHIH") - before;
    EXPECT_GE(shipped, 1);
    EXPECT_LT(shipped, 4);
    EXPECT_EQ(Harness().Rows(), rows);           // no reload
    EXPECT_EQ(Harness().Ticked(), 4 - shipped);  // done rows unticked
    EXPECT_FALSE(HasLine(Harness().Demo().LogLines(), std::string(80, '=')));
    EXPECT_FALSE(Harness().BoxShown("finished"));
    EXPECT_EQ(Harness().Engine().RecordsIncluded(), Harness().Ticked());
    EXPECT_TRUE(screen.UIAppIsOpen());
}

INSTANTIATE_TEST_SUITE_P(CancelOrClose, StopDuringRun, ::testing::Values(false, true));

TEST_F(ShipOrdersRunTest, ApproverWithWrongPasswordStopsTheRun) {
    LoadAndTick(1);
    EXPECT_EQ(Harness().ProcessWithApprover("APPR", "not-the-password"), 0);
    EXPECT_TRUE(Harness().BoxShown("The approver password is not correct."));
    EXPECT_EQ(Harness().Ticked(), 1);
}

TEST_F(ShipOrdersRunTest, ApproverWithoutCreditRightStopsTheRun) {
    LoadAndTick(1);
    EXPECT_EQ(Harness().ProcessWithApprover("CLERK", demo::DemoPassword()), 0);
    EXPECT_TRUE(Harness().BoxShown("may not approve orders"))
        << ::testing::PrintToString(Harness().BoxTexts());
}

TEST_F(ShipOrdersRunTest, ValidApproverShipsWithApproval) {
    LoadAndTick(1);
    EXPECT_EQ(Harness().ProcessWithApprover("APPR", demo::DemoPassword()), 1);
    EXPECT_EQ(
        Harness().Demo().Query("SELECT APPROVEBY FROM OESHIH ORDER BY SHIUNIQ DESC LIMIT 1").at(0),
        "APPR");
}

// The approver is refused with a wrong password; with the right one a run of several orders,
// shipped and invoiced, checks the password once, not again for each document.
TEST_F(ShipOrdersRunTest, ARunChecksTheApproversPasswordOnce) {
    LoadAndTick(3);
    Harness().Click("cmdInvoiceAll");
    const std::uint64_t verified = platform::erp::PasswordHashVerifications();
    EXPECT_EQ(Harness().ProcessWithApprover("APPR", "not-the-password"), 0);
    EXPECT_EQ(Harness().ProcessWithApprover("APPR", demo::DemoPassword()), 3);
    // At most the refused password and the run's one check.
    EXPECT_LE(platform::erp::PasswordHashVerifications() - verified, 2u);
}

}  // namespace
}  // namespace shipordertest

// Faults of the screen's first design that the screen avoids, each tried through qzdesk as the
// user met it; the faults of the views themselves are in ShipOrdersMendsTest.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ShipOrdersDesk.h"
#include "testsupport/DemoCounts.h"

namespace shipdesk {
namespace {

namespace counts = testsupport::democounts;

// The yield of the message loop in a run of one order that follows its shipment (the two before
// come ahead of it).
constexpr int kYieldAfterTheShipment = 3;

class ShipOrdersMendsDeskTest : public ShipOrdersDeskFixture {
  protected:
    // The shipments of each order so far.
    std::map<std::string, int> ShipmentsByOrder() const {
        std::map<std::string, int> shipments;
        for (const std::string& row : desk.Demo().Query(
                 "SELECT ORDNUMBER || '|' || COUNT(*) FROM OESHIH GROUP BY ORDNUMBER")) {
            const auto bar = row.find('|');
            shipments[row.substr(0, bar)] = std::stoi(row.substr(bar + 1));
        }
        return shipments;
    }
};

// ORD000003 has nothing committed; an earlier shipment of it shows in its row. The container
// refuses the reload that follows the run, so the rows stay to be looked at.
TEST_F(ShipOrdersMendsDeskTest, OrderWithNothingToShipKeepsItsShipmentNumber) {
    ASSERT_EQ(desk.Sql("UPDATE OEORDH SET LASTSHINUM = 'SH000099' WHERE ORDNUMBER = 'ORD000003';"),
              "");
    // Committed quantities only: an order without any leaves the run without a shipment.
    const std::string ticked =
        "click cmdLoad\n"
        "click cmdSelectAll\n"
        "set cboOrderDetailQuantities Committed quantities\n";
    ASSERT_EQ(desk.Run(ticked + "dump agOrders\n"), 0) << desk.Out();
    std::map<std::string, std::string> shownBefore;  // order -> its shipment cell
    const auto loaded = desk.Orders();
    for (std::size_t row = 0; row < loaded.size(); ++row)
        shownBefore[loaded[row]] = desk.Column(kShipmentTitle)[row];
    const auto before = ShipmentsByOrder();
    ASSERT_EQ(desk.Run(ticked + "refuse cmdLoad_Click\n"
                                "answer yes\n"
                                "click cmdProcess\n"
                                "dump agOrders\n"),
              0)
        << desk.Out();
    ASSERT_TRUE(desk.Printed(R"j("control":"cmdLoad_Click","status":1)j")) << desk.Out();
    const auto after = ShipmentsByOrder();
    const auto orders = desk.Orders();
    ASSERT_EQ(orders, loaded) << desk.Out();
    // Orders unshipped by the second run that showed a shipment number before it.
    int unshipped = 0;
    for (std::size_t row = 0; row < orders.size(); ++row) {
        if (desk.Column(kShipTitle)[row] == "Yes") continue;  // failed orders keep their ticks
        const std::string& order = orders[row];
        const auto Shipments = [&order](const std::map<std::string, int>& counts) {
            return counts.count(order) != 0 ? counts.at(order) : 0;
        };
        if (Shipments(after) != Shipments(before)) continue;
        if (shownBefore[order].empty()) continue;
        ++unshipped;
        EXPECT_EQ(desk.Column(kShipmentTitle)[row], shownBefore[order]) << order;
    }
    EXPECT_GT(unshipped, 0) << desk.Out();
}

TEST_F(ShipOrdersMendsDeskTest, TickedCountFollowsTheRowsAfterACancelledShipAll) {
    ASSERT_EQ(desk.Run("click cmdLoad\n"
                       "cancel-after 4\n"
                       "click cmdSelectAll\n"
                       "dump agOrders\n"
                       "dump lblRecordsSelected\n"),
              0)
        << desk.Out();
    EXPECT_GT(desk.Ticked(), 0) << desk.Out();
    EXPECT_LT(desk.Ticked(), static_cast<int>(desk.Orders().size())) << desk.Out();
    EXPECT_EQ(desk.Selected(), desk.Ticked()) << desk.Out();
}

// Cancel arrives once the only order is shipped, before the run ends (the reload that ends it
// loads every order left).
TEST_F(ShipOrdersMendsDeskTest, RunThatFinishedEveryRowIsNotLoggedAsCancelled) {
    const int before = desk.Count("OESHIH");
    ASSERT_EQ(desk.Run("click cmdLoad\n" + TickRows(1) +
                       "answer yes\n"
                       "cancel-after " +
                       std::to_string(kYieldAfterTheShipment) +
                       "\n"
                       "click cmdProcess\n"
                       "dump agOrders\n"),
              0)
        << desk.Out();
    const auto log = desk.Logged();
    EXPECT_EQ(desk.Count("OESHIH"), before + 1);
    EXPECT_EQ(desk.Orders().size(), static_cast<std::size_t>(counts::kLoadedOrders - 1))
        << desk.Out();
    EXPECT_TRUE(HasLine(log, "finished")) << ::testing::PrintToString(log);
    EXPECT_FALSE(HasLine(log, "cancelled"));
}

// The company's security switch holds what is no number: the approver is still checked.
TEST_F(ShipOrdersMendsDeskTest, UnreadableSecuritySwitchStillValidatesTheApprover) {
    ASSERT_EQ(desk.SystemSql("UPDATE SYORG SET SECURITY = 'unreadable';"), "");
    const int before = desk.Count("OESHIH");
    ASSERT_EQ(desk.Run("click cmdLoad\n" + TickRows(1) +
                       "set afecApprovedBy APPR\n"
                       "set txtPassword not-the-password\n"
                       "answer yes\n"
                       "click cmdProcess\n"),
              0)
        << desk.Out();
    EXPECT_EQ(desk.Count("OESHIH"), before);
    EXPECT_TRUE(desk.BoxShown("The approver password is not correct.")) << desk.Out();
}

// Values that hold backslashes keep them in the messages that carry them.
TEST_F(ShipOrdersMendsDeskTest, MessagesKeepTheBackslashesOfTheirData) {
    ASSERT_EQ(desk.Run("set cboLocation Specific location\n"
                       "set afecLocation W\\1\n"
                       "click cmdLoad\n"
                       "set afecLocation W\\\\2\n"
                       "click cmdLoad\n"),
              0)
        << desk.Out();
    // As printed: a backslash is written \\ in the JSON lines.
    EXPECT_TRUE(desk.BoxShown(R"j(W\\1 does not exist.)j")) << desk.Out();
    EXPECT_TRUE(desk.BoxShown(R"j(W\\\\2 does not exist.)j")) << desk.Out();
}

}  // namespace
}  // namespace shipdesk

#include <gtest/gtest.h>

#include <map>

#include "ShipOrdersFaultFixture.h"
#include "frame/ScreenEvents.h"
#include "platform/erp/SystemTables.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/View.h"
#include "platform/ui/ComboBox.h"

// Faults of the screen's first design that the screen avoids, each with the case that shows it.
namespace shipordertest {
namespace {

// The container refuses the reload that follows a run, so the rows stay to be looked at.
class RefuseReload : public qz::ScreenEvents {
  public:
    void BeforeCtlClick(const std::string&, const std::string& control,
                        std::int32_t& status) override {
        if (refuse && control == "cmdLoad_Click") status = 1;
    }
    bool refuse = false;
};

// The shipment header rules with one change: the shipment invoices itself on Insert, as the
// platform's view may do, and reports the invoice number in field 52.
class SelfInvoicingShipments : public testsupport::ForwardingRules {
  public:
    using ForwardingRules::ForwardingRules;
    void OnAfterInsert(platform::store::View& v) override {
        ForwardingRules::OnAfterInsert(v);
        v.GetFields()[52].PutWithoutVerification(
            platform::Variant("INSELF" + std::to_string(++made_)));
    }

  private:
    int made_ = 0;
};

// The invoice rules with one change: the second invoice leaves a row that breaks a deferred
// foreign key, so the commit that ends the run's group of orders fails.
class CommitBreakingInvoices : public testsupport::ForwardingRules {
  public:
    using ForwardingRules::ForwardingRules;
    void OnAfterInsert(platform::store::View& v) override {
        ForwardingRules::OnAfterInsert(v);
        if (++made_ != 2) return;
        platform::store::Database& db = v.Company().Db();
        db.Run("CREATE TABLE IF NOT EXISTS QZTPARENT (ID INTEGER PRIMARY KEY)");
        db.Run("CREATE TABLE IF NOT EXISTS QZTCHILD (PARENT INTEGER REFERENCES QZTPARENT(ID))");
        db.Run("PRAGMA defer_foreign_keys = ON");
        db.Run("INSERT INTO QZTCHILD VALUES (42)");
    }

  private:
    int made_ = 0;
};

class ShipOrdersMendsTest : public ShipOrdersFaultFixture {
  protected:
    void Open(const ShipOrdersHarness::Options& options = {}) {
        ShipOrdersFaultFixture::Open(options);
        if (!HasFatalFailure()) Harness().Screen().SetEventSink(&events_);
    }
    void OpenWithRules(const std::string& viewId, const Wrap& wrap) {
        ShipOrdersFaultFixture::OpenWithRules(viewId, wrap);
        if (!HasFatalFailure()) Harness().Screen().SetEventSink(&events_);
    }
    void TickAll() {
        for (int row = 0; row < Harness().Rows(); ++row) Harness().Grid().UserClickCell(kShip, row);
    }
    int NewShipments(const std::string& order, int before) {
        return std::stoi(Harness()
                             .Demo()
                             .Query("SELECT COUNT(*) FROM OESHIH WHERE ORDNUMBER = '" + order + "'")
                             .at(0)) -
               before;
    }

    RefuseReload events_;
};

TEST_F(ShipOrdersMendsTest, OrderWithNothingToShipKeepsItsShipmentNumber) {
    Open();
    Load();
    TickAll();
    // Committed quantities only: the orders without any leave the run without a shipment.
    Harness()
        .Screen()
        .Surface()
        .GetAs<platform::ui::ComboBox>("cboOrderDetailQuantities")
        .SetListIndex(2);
    std::map<int, std::pair<std::string, std::string>> rows;  // row -> order, shipment cell before
    std::map<int, int> shipmentsBefore;
    for (int row = 0; row < Harness().Rows(); ++row) {
        const std::string order = Harness().Cell(Harness().Screen().OrderColumn(), row);
        rows[row] = {order, Harness().Cell(Harness().Screen().ShipmentColumn(), row)};
        shipmentsBefore[row] = NewShipments(order, 0);
    }
    events_.refuse = true;
    Harness().Process();
    int unshipped = 0;
    for (const auto& [row, order] : rows) {
        if (Harness().Engine().Included(row)) continue;  // failed orders keep their ticks
        if (NewShipments(order.first, shipmentsBefore[row]) != 0) continue;
        ++unshipped;
        EXPECT_EQ(Harness().Cell(Harness().Screen().ShipmentColumn(), row), order.second)
            << order.first;
    }
    EXPECT_GT(unshipped, 0);
}

TEST_F(ShipOrdersMendsTest, InvoiceMadeByTheShipmentReachesTheRow) {
    OpenWithRules("OE0692", [](platform::store::ViewRules* inner) {
        return std::make_shared<SelfInvoicingShipments>(inner);
    });
    Load();
    Harness().Grid().UserClickCell(kShip, 0);
    Harness().Click("cmdInvoiceAll");
    const int invoicesBefore = Harness().Demo().Count("OEINVH");
    events_.refuse = true;
    Harness().Process();
    EXPECT_EQ(Harness().Cell(Harness().Screen().InvoiceNumberColumn(), 0), "INSELF1")
        << ::testing::PrintToString(Harness().Demo().LogLines());
    EXPECT_EQ(Harness().Screen().FirstInvoiceNumber(), "INSELF1");
    EXPECT_EQ(Harness().Demo().Count("OEINVH"), invoicesBefore);  // no second invoice
}

// The customer and order number are bound to the prepayment query, never pasted into it.
TEST_F(ShipOrdersMendsTest, PrepaymentQueryBindsCustomerAndOrderNumber) {
    Open();
    const std::string query = Harness().Screen().BuildPrepaymentQuery(4);
    EXPECT_EQ(
        query.rfind("SELECT [CODEPYMTYP],[CNTBTCH],[CNTITEM],[CNTLINE] FROM [ARTCP] WHERE", 0), 0u)
        << query;
    EXPECT_NE(query.find("[IDCUST]=? AND"), std::string::npos) << query;
    EXPECT_NE(query.find("=? ORDER BY"), std::string::npos) << query;
    EXPECT_FALSE(Harness().Screen().PrepaymentExists(4, "C\\n'1", "ORD\\t\\\\9"));
}

TEST_F(ShipOrdersMendsTest, TickedCountFollowsTheRowsAfterACancelledShipAll) {
    Open();
    Load();
    ASSERT_GT(Harness().Rows(), 4);
    auto& screen = Harness().Screen();
    Harness().ui.messageLoop.PostAfterYields(
        4, [&screen] { screen.Surface().GetByKey("cmdCancel").Click(); });
    Harness().Click("cmdSelectAll");
    Harness().ui.messageLoop.RunUntilIdle();
    EXPECT_GT(Harness().Ticked(), 0);
    EXPECT_LT(Harness().Ticked(), Harness().Rows());
    EXPECT_EQ(Harness().Engine().RecordsIncluded(), Harness().Ticked());
}

TEST_F(ShipOrdersMendsTest, RunThatFinishedEveryRowIsNotLoggedAsCancelled) {
    Open();
    Load();
    Harness().Grid().UserClickCell(kShip, 0);
    const int before = Harness().Demo().Count("OESHIH");
    // Cancel arrives once the only order is shipped, before the run ends.
    auto& screen = Harness().Screen();
    const auto& demo = Harness().Demo();
    std::function<void()> watch;
    watch = [&] {
        if (demo.Count("OESHIH") > before) {
            screen.Surface().GetByKey("cmdCancel").Click();
        } else {
            Harness().ui.messageLoop.Post(watch);
        }
    };
    Harness().ui.messageLoop.Post(watch);
    Harness().Process();
    const auto log = Harness().Demo().LogLines();
    EXPECT_EQ(Harness().Demo().Count("OESHIH"), before + 1);
    EXPECT_TRUE(HasLine(log, "finished")) << ::testing::PrintToString(log);
    EXPECT_FALSE(HasLine(log, "cancelled"));
}

TEST_F(ShipOrdersMendsTest, UnreadableSecuritySwitchStillValidatesTheApprover) {
    ShipOrdersHarness::Options options;
    options.beforeShow = [](const std::string& root) {
        auto db = platform::erp::OpenSystemDatabase(platform::erp::Installation(root));
        db.Exec("DELETE FROM SYORG");
    };
    Open(options);
    Load();
    ASSERT_GT(Harness().Rows(), 0);
    Harness().Grid().UserClickCell(kShip, 0);
    EXPECT_EQ(Harness().ProcessWithApprover("APPR", "not-the-password"), 0);
    EXPECT_TRUE(Harness().BoxShown("The approver password is not correct."));
}

// Orders committed together are shown as written only once their commit holds: a commit that
// fails leaves every order of the group unwritten, ticked and logged as failed.
// The second invoice breaks the commit of its group. A group closes after 50 ms, so on a busy
// machine the first order may commit in a group of its own: every order shares the fate of its
// group, and the second order's group is never written.
TEST_F(ShipOrdersMendsTest, AFailedGroupCommitLeavesItsOrdersTickedAndLoggedAsFailed) {
    OpenWithRules("OE0420", [](platform::store::ViewRules* inner) {
        return std::make_shared<CommitBreakingInvoices>(inner);
    });
    Load();
    ASSERT_GE(Harness().Rows(), 3);
    for (int row = 0; row < 3; ++row) Harness().Grid().UserClickCell(kShip, row);
    Harness().Click("cmdInvoiceAll");
    const std::vector<std::string> orders = Harness().Orders();
    std::map<std::string, int> shipmentsBefore;
    for (int row = 0; row < 3; ++row) shipmentsBefore[orders[row]] = NewShipments(orders[row], 0);
    const int invoicesBefore = Harness().Demo().Count("OEINVH");
    events_.refuse = true;
    Harness().Process();
    int written = 0;
    for (int row = 0; row < 3; ++row) {
        const bool ticked = Harness().Engine().Included(row);
        const int shipped = NewShipments(orders[row], shipmentsBefore[orders[row]]);
        const std::string invoice = Harness().Cell(Harness().Screen().InvoiceNumberColumn(), row);
        EXPECT_EQ(shipped, ticked ? 0 : 1) << orders[row];
        EXPECT_EQ(invoice.empty(), ticked) << orders[row];
        written += ticked ? 0 : 1;
    }
    EXPECT_TRUE(Harness().Engine().Included(1)) << "the order whose invoice broke the commit";
    EXPECT_EQ(Harness().Demo().Count("OEINVH"), invoicesBefore + written);
    const auto log = Harness().Demo().LogLines();
    EXPECT_TRUE(HasLine(log, "FOREIGN KEY constraint failed")) << ::testing::PrintToString(log);
    if (written == 0) {
        EXPECT_FALSE(HasLine(log, "invoiced as")) << ::testing::PrintToString(log);
    }
}

}  // namespace
}  // namespace shipordertest

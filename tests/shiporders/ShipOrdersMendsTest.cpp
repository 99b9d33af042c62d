#include <gtest/gtest.h>

#include <map>

#include "ShipOrdersFaultFixture.h"
#include "frame/ScreenEvents.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/View.h"

// Faults of the screen's first design that the run avoids when the views misbehave; what the
// user meets of the other mends is played through qzdesk in ShipOrdersMendsDeskTest.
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
    void OpenWithRules(const std::string& viewId, const Wrap& wrap) {
        ShipOrdersFaultFixture::OpenWithRules(viewId, wrap);
        if (!HasFatalFailure()) Faulty().Screen().SetEventSink(&events_);
    }
    int Shipments(const std::string& order) {
        return std::stoi(Faulty()
                             .Demo()
                             .Query("SELECT COUNT(*) FROM OESHIH WHERE ORDNUMBER = '" + order + "'")
                             .at(0));
    }

    RefuseReload events_;
};

TEST_F(ShipOrdersMendsTest, InvoiceMadeByTheShipmentReachesTheRow) {
    OpenWithRules("OE0692", [](platform::store::ViewRules* inner) {
        return std::make_shared<SelfInvoicingShipments>(inner);
    });
    Faulty().LoadAndTickForInvoices(1);
    const int invoicesBefore = Faulty().Demo().Count("OEINVH");
    events_.refuse = true;
    Faulty().Process();
    EXPECT_EQ(Faulty().Cell(Faulty().Screen().InvoiceNumberColumn(), 0), "INSELF1")
        << ::testing::PrintToString(Faulty().Logged());
    EXPECT_EQ(Faulty().Screen().FirstInvoiceNumber(), "INSELF1");
    EXPECT_EQ(Faulty().Demo().Count("OEINVH"), invoicesBefore);  // no second invoice
}

// The customer and order number are bound to the prepayment query, never pasted into it.
TEST(ShipOrdersPrepaymentQueryTest, BindsCustomerAndOrderNumber) {
    ASSERT_EQ(testsupport::ScreenDeskRun::Missing(), "");
    FaultyShipOrders opened;
    const std::string query = opened.Screen().BuildPrepaymentQuery(4);
    EXPECT_EQ(
        query.rfind("SELECT [CODEPYMTYP],[CNTBTCH],[CNTITEM],[CNTLINE] FROM [ARTCP] WHERE", 0), 0u)
        << query;
    EXPECT_NE(query.find("[IDCUST]=? AND"), std::string::npos) << query;
    EXPECT_NE(query.find("=? ORDER BY"), std::string::npos) << query;
    EXPECT_FALSE(opened.Screen().PrepaymentExists(4, "C\\n'1", "ORD\\t\\\\9"));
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
    Faulty().LoadAndTickForInvoices(3);
    ASSERT_GE(Faulty().Rows(), 3);
    std::vector<std::string> orders;
    std::map<std::string, int> shipmentsBefore;
    for (int row = 0; row < 3; ++row) {
        orders.push_back(Faulty().Cell(Faulty().Screen().OrderColumn(), row));
        shipmentsBefore[orders.back()] = Shipments(orders.back());
    }
    const int invoicesBefore = Faulty().Demo().Count("OEINVH");
    events_.refuse = true;
    Faulty().Process();
    int written = 0;
    for (int row = 0; row < 3; ++row) {
        const bool ticked = Faulty().Ticked(row);
        const int shipped = Shipments(orders[row]) - shipmentsBefore[orders[row]];
        const std::string invoice = Faulty().Cell(Faulty().Screen().InvoiceNumberColumn(), row);
        EXPECT_EQ(shipped, ticked ? 0 : 1) << orders[row];
        EXPECT_EQ(invoice.empty(), ticked) << orders[row];
        written += ticked ? 0 : 1;
    }
    EXPECT_TRUE(Faulty().Ticked(1)) << "the order whose invoice broke the commit";
    EXPECT_EQ(Faulty().Demo().Count("OEINVH"), invoicesBefore + written);
    const auto log = Faulty().Logged();
    EXPECT_TRUE(HasLine(log, "FOREIGN KEY constraint failed")) << ::testing::PrintToString(log);
    if (written == 0) {
        EXPECT_FALSE(HasLine(log, "invoiced as")) << ::testing::PrintToString(log);
    }
}

}  // namespace
}  // namespace shipordertest

/*
 * Gives purchasing tests a desk of composed views on its own database connection, and seeds the
 * vendors, items and stock rows those views work with. PurchaseTest inserts the rows through its
 * base class and then creates the desk. A test starts a header with StartRequisition or
 * StartOrder, then adds lines through the view composed with it. The Start methods leave the
 * header uninserted, so inserting it is up to the test.
 */
#pragma once

#include "OrderEntryFixture.h"

namespace businesstest {

// One desktop's requisition and purchase-order view sets, composed as the reorder screen
// composes them, and the location-quantity and season views.
class PurchaseDesk {
  public:
    // The initialiser list relies on errors, db_ and rules_ being declared before company_, which
    // is built from all three.
    explicit PurchaseDesk(const std::string& path)
        : db_(path, OpenMode::ReadWrite), company_(db_, errors, &rules_) {
        // company_ received the registry by address while it was still empty; the rules go in
        // here, ahead of the first OpenView.
        business::RegisterBusinessRules(rules_);
        requisition = company_.OpenView("PO0760");
        requisitionLines = company_.OpenView("PO0770");
        order = company_.OpenView("PO0620");
        orderLines = company_.OpenView("PO0630");
        quantities = company_.OpenView("IC0374");
        reorder = company_.OpenView("IC0599");
        seasons = company_.OpenView("IC0600");
        // Header and lines are composed in both directions, each naming the other by raw pointer
        // while the unique_ptr members keep ownership. Places for views this desk does not open
        // are nullptr.
        requisition->Compose({nullptr, requisitionLines.get(), nullptr, nullptr, nullptr});
        requisitionLines->Compose({requisition.get(), nullptr, nullptr, nullptr, nullptr});
        order->Compose({nullptr, orderLines.get(), nullptr, nullptr, nullptr});
        orderLines->Compose({order.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
        reorder->Compose({seasons.get(), nullptr});
        seasons->Compose({reorder.get()});
    }

    // Key order 0, clear, generate without insert; the run date and, when given, the vendor.
    void StartRequisition(const std::string& vendor = "") {
        requisition->SetOrder(0);
        requisition->RecordClear();
        requisition->RecordGenerate(false);
        Desk::Put(*requisition, 10, Variant::FromDate(20261214));
        // With an empty vendor, field 12 keeps whatever clear and generate left in it.
        if (!vendor.empty()) Desk::Put(*requisition, 12, vendor);
    }
    // Move to the last line, generate, item, location, vendor, unit, quantity, insert.
    void AddRequisitionLine(const std::string& item, const char* quantity,
                            const std::string& unit = "EA") {
        View& lines = *requisitionLines;
        lines.GoBottom();
        lines.RecordGenerate(false);
        Desk::Put(lines, 14, item);
        Desk::Put(lines, 15, "WH1");
        // Fixed at V1 whatever vendor the header was given, so a requisition started without a
        // vendor still has one on its lines.
        Desk::Put(lines, 8, "V1");
        Desk::Put(lines, 20, unit);
        Desk::Put(lines, 24, Dec(quantity));
        lines.Insert();
    }
    // Takes the same steps as StartRequisition, but the vendor is required and is put even when
    // the string is empty.
    void StartOrder(const std::string& vendor) {
        order->SetOrder(0);
        order->RecordClear();
        order->RecordGenerate(false);
        Desk::Put(*order, 15, Variant::FromDate(20261214));
        Desk::Put(*order, 19, vendor);
    }
    // Sets no vendor, unlike AddRequisitionLine: an order's vendor is put on its header by
    // StartOrder. The unit is fixed at EA.
    void AddOrderLine(const std::string& item, const char* quantity) {
        View& lines = *orderLines;
        lines.GoBottom();
        lines.RecordGenerate(false);
        Desk::Put(lines, 16, item);
        Desk::Put(lines, 17, "WH1");
        Desk::Put(lines, 22, "EA");
        Desk::Put(lines, 26, Dec(quantity));
        lines.Insert();
    }

    ErrorStack errors;
    std::unique_ptr<View> requisition, requisitionLines, order, orderLines, quantities, reorder,
        seasons;

  private:
    // Members are initialised in declaration order, so keep company_ after db_ and rules_.
    Database db_;
    RuleRegistry rules_;
    CompanyDatabase company_;
};

// The order-entry company plus vendors V1 (active), HOLD (on hold), OFF (inactive); items A and B
// (unit EA, A also BOX of 6) with A at WH1 and WH2; vendor V1 sells A at 2.5.
class PurchaseTest : public OrderEntryTest {
  protected:
    void SetUp() override {
        OrderEntryTest::SetUp();
        Insert("AP0015", {{"VENDORID", "V1"}, {"VENDNAME", "Vendor One"}, {"SWACTV", 1}});
        Insert("AP0015", {{"VENDORID", "HOLD"}, {"SWACTV", 1}, {"SWHOLD", 1}});
        Insert("AP0015", {{"VENDORID", "OFF"}, {"SWACTV", 0}});
        // B gets no BOX unit, location quantities or vendor cost below, which makes it the item
        // for cases where those rows are absent.
        for (const char* item : {"A", "B"})
            Insert("IC0310", {{"ITEMNO", item}, {"FMTITEMNO", item}, {"STOCKUNIT", "EA"}});
        Insert("IC0750", {{"ITEMNO", "A"}, {"UNIT", "BOX"}, {"CONVERSION", Dec("6")}});
        for (const char* location : {"WH1", "WH2"}) Insert("IC0370", {{"LOCATION", location}});
        // The four quantities differ from one another, so a figure taken from the wrong column
        // shows up in a test's result.
        Insert("IC0290", {{"ITEMNO", "A"},
                          {"LOCATION", "WH1"},
                          {"ACTIVE", 1},
                          {"QTYONHAND", Dec("30")},
                          {"QTYONORDER", Dec("7")},
                          {"QTYSALORDR", Dec("5")},
                          {"QTYCOMMIT", Dec("4")}});
        // Here 2 are committed against 1.5 on hand, 0.5 more than there is, and the row sets
        // neither QTYONORDER nor QTYSALORDR.
        Insert("IC0290", {{"ITEMNO", "A"},
                          {"LOCATION", "WH2"},
                          {"ACTIVE", 1},
                          {"QTYONHAND", Dec("1.5")},
                          {"QTYCOMMIT", Dec("2")}});
        Insert("IC0340", {{"ITEMNO", "A"},
                          {"VENDTYPE", 1},
                          {"VENDNUM", "V1"},
                          {"COST", Dec("2.5")},
                          {"BUYUNIT", "EA"},
                          {"CONVERSION", Dec("1")}});
        buyer = std::make_unique<PurchaseDesk>(path_);
    }
    void TearDown() override {
        // Destroys the desk, and with it its connection to path_, before the base class takes down
        // the rest.
        buyer.reset();
        OrderEntryTest::TearDown();
    }
    // The table name is joined into the SQL as it stands, so pass a plain table name.
    int Count(const std::string& table) {
        return Scalar("SELECT COUNT(*) FROM " + table).ToInt32();
    }

    std::unique_ptr<PurchaseDesk> buyer;
};

}  // namespace businesstest

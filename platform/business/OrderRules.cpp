/*
 * Applies the rules of an order header: puts are passed to the header pricing, inserts and updates
 * to the scratch order check, and deletes are handled here. A delete first confirms that the order
 * is still stored and has no shipments. It then lowers the committed quantity at each item
 * location by what the order's lines had reserved. The checks come before the first write, so a
 * refused delete leaves the locations unchanged.
 */
#include "platform/business/OrderRules.h"

#include <string>
#include <vector>

#include "platform/base/Decimal.h"
#include "platform/base/PlatformError.h"
#include "platform/business/OrderHeaderPricing.h"
#include "platform/business/ScratchOrder.h"
#include "platform/business/ViewAccess.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Statement.h"

namespace platform::business {

namespace {

constexpr const char* kSource = "OrderRules";
constexpr int kItemLine = 1;
// The item locations' primary key: item number, location.
constexpr int kItemLocationKey = 0;

struct CommittedLine {
    std::string item;
    std::string location;
    Decimal quantity;  // in stocking units
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The order's number as stored now; empty when the order is gone.
std::string StoredNumber(store::CompanyDatabase& company, const Variant& uniquifier,
                         bool& hasShipments) {
    store::Statement query = company.Db().Prepare(
        "SELECT ORDNUMBER, NUMSHPMENT FROM " + TableOf(company, "OE0520") + " WHERE ORDUNIQ = ?");
    query.Bind(1, uniquifier);
    // Without a row, hasShipments is left as the caller set it, so the caller must give it a value
    // first.
    if (!query.Step()) return {};
    hasShipments = query.ColumnInt64(1) > 0;
    return query.Column(0).ToText();
}

bool ShipmentNames(store::CompanyDatabase& company, const std::string& orderNumber) {
    store::Statement query = company.Db().Prepare("SELECT 1 FROM " + TableOf(company, "OE0692") +
                                                  " WHERE ORDNUMBER = ? LIMIT 1");
    query.Bind(1, Variant(orderNumber));
    return query.Step();
}

// Collects the lines into a list and returns the borrowed view before any location is updated.
// Lines with nothing committed are left out.
std::vector<CommittedLine> CommittedLines(store::CompanyDatabase& company,
                                          const Decimal& uniquifier) {
    store::ViewPool::Loan loan = LendView(company, "OE0500");
    store::View& lines = loan[0];
    lines.Browse("ORDUNIQ = " + uniquifier.ToString() +
                 " AND LINETYPE = " + std::to_string(kItemLine) + " AND QTYCOMMIT > 0");
    std::vector<CommittedLine> committed;
    while (lines.Fetch()) {
        // Locations are counted in stocking units, so 3 committed at a conversion of 12 become 36.
        committed.push_back({TextOf(lines, "ITEM"), TextOf(lines, "LOCATION"),
                             DecimalOf(lines, "QTYCOMMIT") * DecimalOf(lines, "UNITCONV")});
    }
    return committed;
}

// Each line reads its location afresh, so two lines on the same one both count: 20 committed less
// 5 is stored as 15, and the next line's 3 brings it to 12.
void GiveBack(store::CompanyDatabase& company, const std::vector<CommittedLine>& lines) {
    store::ViewPool::Loan loan = LendView(company, "IC0290");
    store::View& locations = loan[0];
    for (const CommittedLine& line : lines) {
        locations.SetOrder(kItemLocationKey);
        // Clears the former line's record before the new key is set.
        locations.RecordClear();
        SetField(locations, "ITEMNO", Variant(line.item));
        SetField(locations, "LOCATION", Variant(line.location));
        // A location record that is no longer there has nothing to lower, so its line is skipped
        // and the delete goes on.
        if (!locations.Read()) continue;
        Decimal committed = DecimalOf(locations, "QTYCOMMIT") - line.quantity;
        // Stops at zero: 10 committed less 12 is stored as 0.
        if (committed.Sign() < 0) committed = Decimal();
        SetField(locations, "QTYCOMMIT", Variant(committed));
        locations.Update();
    }
}

}  // namespace

void OrderRules::OnPut(store::View& view, store::Field& field) { PriceOrderHeaderPut(view, field); }

void OrderRules::OnBeforeInsert(store::View& view) { RefuseScratchOrderWrite(view); }

void OrderRules::OnBeforeUpdate(store::View& view) { RefuseScratchOrderWrite(view); }

void OrderRules::OnBeforeDelete(store::View& view) {
    store::CompanyDatabase& company = view.Company();
    const Decimal uniquifier = DecimalOf(view, "ORDUNIQ");
    bool hasShipments = false;
    const std::string number = StoredNumber(company, Variant(uniquifier), hasShipments);
    if (number.empty()) {
        // Uses the number held in the view, because there is no stored one to show.
        throw PlatformError(errors::kRecordMissing, kSource,
                            "Order " + Quoted(TextOf(view, "ORDNUMBER")) + " no longer exists.");
    }
    // Either sign is enough: the order's own shipment count, or a shipment that names its number.
    // The second query runs only when the count is not above 0, and it searches by the stored
    // number, not by the one in the view.
    if (hasShipments || ShipmentNames(company, number)) {
        throw PlatformError(errors::kRecordInUse, kSource,
                            "Order " + Quoted(number) + " has shipments and cannot be deleted.");
    }
    GiveBack(company, CommittedLines(company, uniquifier));
}

}  // namespace platform::business

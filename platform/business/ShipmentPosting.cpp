#include "platform/business/ShipmentPosting.h"

#include <algorithm>

#include "platform/business/CreditCheck.h"
#include "platform/business/DocumentNumbers.h"
#include "platform/business/OrderBook.h"
#include "platform/business/ShipmentBook.h"
#include "platform/business/ShipmentLines.h"
#include "platform/business/ViewAccess.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

namespace {

std::string LineName(store::View& line) {
    std::string name = "Line " + std::to_string(IntOf(line, "ORDLINENUM"));
    const std::string item = TextOf(line, "ITEM");
    return item.empty() ? name : name + " (item " + item + ")";
}

}  // namespace

void ShipmentPosting::Prepare(store::View& shipment) {
    store::View& lines = ComposedView(shipment, "OE0691");
    OrderBook order(shipment.Company());
    order.Require(TextOf(shipment, "ORDNUMBER"));
    order.RequireShippable();
    CheckDate(shipment, order);
    CheckLines(lines, order);
    const ShipmentLines::Totals totals = ShipmentLines::Sum(lines);
    if (totals.quantity.IsZero() && totals.otherLines == 0) {
        store::Refuse("There is nothing to ship on order " + order.Number() + ".");
    }
    SetField(shipment, "SHITOTAL", totals.amount);
    CheckCredit(shipment, order);
    store::CompanyDatabase& company = shipment.Company();
    SetField(shipment, "SHIUNIQ", DocumentNumbers::NextUniquifier(company, "OE0692"));
    SetField(shipment, "SHINUMBER",
             DocumentNumbers::Take(company, DocumentNumbers::Kind::Shipment));
}

void ShipmentPosting::CheckDate(store::View& shipment, OrderBook& order) {
    const Date shipped = DateOf(shipment, "SHIDATE");
    if (shipped == kBlankDate) store::Refuse("Enter the shipment date.");
    const Date ordered = DateOf(order.Header(), "ORDDATE");
    if (IntOf(shipment, "CHECKDATE") != 0 && ordered != kBlankDate && shipped < ordered) {
        store::Refuse("The shipment date " + DateToIso(shipped) +
                      " is earlier than the order date " + DateToIso(ordered) + ".");
    }
}

void ShipmentPosting::CheckLines(store::View& lines, OrderBook& order) {
    BrowseAll(lines);
    while (lines.Fetch()) {
        if (!order.FindLine(IntOf(lines, "ORDLINENUM"))) {
            store::Refuse(LineName(lines) + " is no longer on order " + order.Number() + ".");
        }
        if (ShipmentLines::IsItem(lines)) {
            CheckItemLine(lines, order);
        } else if (order.LineIsComplete()) {
            store::Refuse(LineName(lines) + " of order " + order.Number() +
                          " was shipped meanwhile by another shipment. Nothing was shipped.");
        }
    }
}

void ShipmentPosting::CheckItemLine(store::View& line, OrderBook& order) {
    const Decimal wanted = DecimalOf(line, "QTYSHIPPED");
    if (wanted.Sign() < 0)
        store::Refuse(LineName(line) + ": the quantity to ship cannot be negative.");
    if (wanted.IsZero()) return;
    const Decimal remaining = order.Outstanding();
    if (wanted > remaining) {
        store::Refuse(
            LineName(line) + " of order " + order.Number() + ": only " + remaining.ToString() +
            " remain to ship, not " + wanted.ToString() +
            "; another shipment of this order was entered meanwhile. Nothing was shipped.");
    }
}

void ShipmentPosting::CheckCredit(store::View& shipment, OrderBook& order) {
    Decimal exposure = DecimalOf(shipment, "SHITOTAL") - DecimalOf(order.Header(), "PREPAYAMT");
    if (exposure.Sign() < 0) exposure = Decimal();
    CreditCheck::Require(shipment.Company(), TextOf(shipment, "CUSTOMER"), exposure,
                         IntOf(shipment, "APPROVED") != 0);
}

// The lines are read back as written: the pending copies still carry the header key they were
// entered under.
void ShipmentPosting::Apply(store::View& shipment) {
    ShipmentBook written(shipment.Company());
    written.Require(TextOf(shipment, "SHINUMBER"));
    store::View& lines = written.Lines();
    OrderBook order(shipment.Company());
    order.Require(TextOf(shipment, "ORDNUMBER"));
    BrowseAll(lines);
    while (lines.Fetch()) {
        if (order.FindLine(IntOf(lines, "ORDLINENUM"))) ApplyLine(lines, order);
    }
    order.CloseAfterShipment(TextOf(shipment, "SHINUMBER"));
}

void ShipmentPosting::ApplyLine(store::View& line, OrderBook& order) {
    store::View& orderLine = order.Lines();
    if (ShipmentLines::IsItem(line)) {
        const Decimal shipped = DecimalOf(line, "QTYSHIPPED");
        if (shipped.IsZero()) return;
        SetField(orderLine, "QTYSHPTODT", DecimalOf(orderLine, "QTYSHPTODT") + shipped);
        // What ships comes out of the committed stock first; the rest of what remains stays
        // backordered.
        const Decimal remaining = order.Outstanding();
        Decimal committed = DecimalOf(orderLine, "QTYCOMMIT") - shipped;
        if (committed.Sign() < 0) committed = Decimal();
        committed = std::min(committed, remaining);
        SetField(orderLine, "QTYBACKORD", remaining - committed);
        SetField(orderLine, "QTYCOMMIT", committed);
        SetField(orderLine, "QTYSHIPPED", Decimal());
        SetField(orderLine, "COMPLETE", remaining.IsZero() ? 1 : 0);
    } else {
        SetField(orderLine, "COMPLETE", 1);
    }
    orderLine.Update();
}

}  // namespace platform::business

/*
 * Builds a shipment's lines from the open lines of an order, then sets or totals what they ship.
 * FillFromOrder empties the detail view and walks the order's lines once, recording each in `seen`
 * and inserting a shipment line for those still to ship. ShipOutstanding goes through Put, so that
 * the detail view's rules derive amount and backorder, and Sum adds up the stored results. These
 * browses move the current record of the views they are given.
 */
#include "platform/business/ShipmentLines.h"

#include <algorithm>

#include "platform/business/OrderBook.h"
#include "platform/business/OrderLineStates.h"
#include "platform/business/ViewAccess.h"

namespace platform::business {

namespace {

constexpr int kAmountDecimals = 3;

// What comes over from the order's lines: every field they share but these.
const SharedFields kFromOrderLine({"ORDUNIQ", "QTYORDERED", "QTYSHIPPED", "COMPLETE",
                                   "EXTINVMISC"});

}  // namespace

const NamedField ShipmentLines::Fields::kOrderLine("OE0691", "ORDLINENUM");
const NamedField ShipmentLines::Fields::kType("OE0691", "LINETYPE");
const NamedField ShipmentLines::Fields::kOrdered("OE0691", "QTYORDERED");
const NamedField ShipmentLines::Fields::kToShip("OE0691", "QTYSHIPPED");
const NamedField ShipmentLines::Fields::kBackordered("OE0691", "QTYBACKORD");
const NamedField ShipmentLines::Fields::kCommitted("OE0691", "QTYCOMMIT");
const NamedField ShipmentLines::Fields::kUnitPrice("OE0691", "UNITPRICE");
const NamedField ShipmentLines::Fields::kAmount("OE0691", "EXTINVMISC");

bool ShipmentLines::IsItem(store::View& line) { return IntOf(line, Fields::kType) == kItemLine; }

// Rounded to three decimals: 3 at 1.2346 is 3.7038, which becomes 3.704.
Decimal ShipmentLines::ExtendedAmount(store::View& line) {
    return (DecimalOf(line, Fields::kToShip) * DecimalOf(line, Fields::kUnitPrice))
        .Round(kAmountDecimals);
}

void ShipmentLines::RemoveAll(store::View& lines) {
    BrowseAll(lines);
    while (lines.Fetch()) lines.Delete();
}

void ShipmentLines::FillFromOrder(store::View& lines, OrderBook& order, OrderLineStates& seen) {
    RemoveAll(lines);
    store::View& orderLines = order.Lines();
    seen.Begin(order);
    BrowseAll(orderLines);
    while (orderLines.Fetch()) {
        // Comes before the two filters, so that the checks at insert also find order lines that
        // were complete or had nothing outstanding.
        seen.Add(order);
        if (order.LineIsComplete()) continue;
        if (order.LineIsItem() && order.Outstanding().IsZero()) continue;
        AddLine(lines, order);
    }
    seen.End(order);
}

void ShipmentLines::AddLine(store::View& lines, OrderBook& order) {
    store::View& orderLine = order.Lines();
    const bool item = order.LineIsItem();
    // Without the clear, fields that the copy leaves out, such as the quantity to ship, would
    // carry over from the line inserted before.
    lines.RecordClear();
    kFromOrderLine.Copy(orderLine, lines);
    using Ordered = OrderBook::LineFields;
    SetField(lines, Fields::kOrderLine, IntOf(orderLine, Ordered::kNumber));
    if (item) {
        const Decimal outstanding = order.Outstanding();
        SetField(lines, Fields::kOrdered, outstanding);
        // A line the order holds backordered offers all it has outstanding; another line none.
        const bool backordered = DecimalOf(orderLine, Ordered::kBackordered).Sign() > 0;
        SetField(lines, Fields::kBackordered, backordered ? outstanding : Decimal());
        // The order may have more committed than is still to ship: 8 committed with 6 outstanding
        // comes over as 6.
        SetField(lines, Fields::kCommitted,
                 std::min(DecimalOf(orderLine, Ordered::kCommitted), outstanding));
    } else {
        SetField(lines, Fields::kAmount, DecimalOf(orderLine, Ordered::kAmount));
    }
    lines.Insert();
}

void ShipmentLines::ShipOutstanding(store::View& lines) {
    BrowseAll(lines);
    while (lines.Fetch()) {
        if (!IsItem(lines)) continue;
        Fields::kToShip.Of(lines).Put(DecimalOf(lines, Fields::kOrdered));
        // Saves the write for a line that the put left unchanged.
        if (lines.Dirty()) lines.Update();
    }
}

void ShipmentLines::Totals::Add(store::View& lines) {
    if (IsItem(lines)) {
        quantity += DecimalOf(lines, Fields::kToShip);
    } else {
        ++otherLines;
    }
    // Other lines count here too, with the amount copied from their order line.
    amount += DecimalOf(lines, Fields::kAmount);
}

ShipmentLines::Totals ShipmentLines::Sum(store::View& lines) {
    Totals totals;
    BrowseAll(lines);
    while (lines.Fetch()) totals.Add(lines);
    return totals;
}

}  // namespace platform::business

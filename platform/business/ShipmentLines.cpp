#include "platform/business/ShipmentLines.h"

#include <algorithm>

#include "platform/business/OrderBook.h"
#include "platform/business/ViewAccess.h"

namespace platform::business {

namespace {

constexpr int kAmountDecimals = 3;

// What comes over from the order's lines: every field they share but these.
const SharedFields kFromOrderLine({"ORDUNIQ", "QTYORDERED", "QTYSHIPPED", "COMPLETE",
                                   "EXTINVMISC"});

}  // namespace

bool ShipmentLines::IsItem(store::View& line) { return IntOf(line, "LINETYPE") == kItemLine; }

Decimal ShipmentLines::ExtendedAmount(store::View& line) {
    return (DecimalOf(line, "QTYSHIPPED") * DecimalOf(line, "UNITPRICE")).Round(kAmountDecimals);
}

void ShipmentLines::RemoveAll(store::View& lines) {
    BrowseAll(lines);
    while (lines.Fetch()) lines.Delete();
}

void ShipmentLines::FillFromOrder(store::View& lines, OrderBook& order) {
    RemoveAll(lines);
    store::View& orderLines = order.Lines();
    BrowseAll(orderLines);
    while (orderLines.Fetch()) {
        if (order.LineIsComplete()) continue;
        if (order.LineIsItem() && order.Outstanding().IsZero()) continue;
        AddLine(lines, order);
    }
}

void ShipmentLines::AddLine(store::View& lines, OrderBook& order) {
    store::View& orderLine = order.Lines();
    const bool item = order.LineIsItem();
    lines.RecordClear();
    kFromOrderLine.Copy(orderLine, lines);
    SetField(lines, "ORDLINENUM", IntOf(orderLine, "LINENUM"));
    if (item) {
        const Decimal outstanding = order.Outstanding();
        SetField(lines, "QTYORDERED", outstanding);
        SetField(lines, "QTYBACKORD", outstanding);
        SetField(lines, "QTYCOMMIT", std::min(DecimalOf(orderLine, "QTYCOMMIT"), outstanding));
    } else {
        SetField(lines, "EXTINVMISC", DecimalOf(orderLine, "EXTINVMISC"));
    }
    lines.Insert();
}

void ShipmentLines::ShipOutstanding(store::View& lines) {
    BrowseAll(lines);
    while (lines.Fetch()) {
        if (!IsItem(lines)) continue;
        lines.GetFields().ByName("QTYSHIPPED").Put(DecimalOf(lines, "QTYORDERED"));
        if (lines.Dirty()) lines.Update();
    }
}

void ShipmentLines::Totals::Add(store::View& lines) {
    if (IsItem(lines)) {
        quantity += DecimalOf(lines, "QTYSHIPPED");
    } else {
        ++otherLines;
    }
    amount += DecimalOf(lines, "EXTINVMISC");
}

ShipmentLines::Totals ShipmentLines::Sum(store::View& lines) {
    Totals totals;
    BrowseAll(lines);
    while (lines.Fetch()) totals.Add(lines);
    return totals;
}

}  // namespace platform::business

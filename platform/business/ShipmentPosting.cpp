/*
 * Checks a shipment about to be inserted against its order and then books it there. Run loads the
 * order, tests date, lines and credit, and only after that takes the numbers and writes the
 * order's lines and header, so a refused check leaves the order untouched. CheckLines collects in
 * shipped_ what ApplyToOrder later works through. orderLines_ serves first as the measure for the
 * checks and then as the running record of which order lines are complete.
 */
#include "platform/business/ShipmentPosting.h"

#include <algorithm>

#include "platform/business/CreditCheck.h"
#include "platform/business/DocumentNumbers.h"
#include "platform/business/ShipmentLines.h"
#include "platform/business/ViewAccess.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

namespace {

using Order = OrderBook::HeaderFields;

// Fields of the shipment header (OE0692) read or set for every shipment.
const NamedField kOrderNumber("OE0692", "ORDNUMBER");
const NamedField kCustomer("OE0692", "CUSTOMER");
const NamedField kShipmentDate("OE0692", "SHIDATE");
const NamedField kCheckDate("OE0692", "CHECKDATE");
const NamedField kTotal("OE0692", "SHITOTAL");
const NamedField kApproved("OE0692", "APPROVED");
const NamedField kUniquifier("OE0692", "SHIUNIQ");
const NamedField kShipmentNumber("OE0692", "SHINUMBER");

std::string LineName(store::View& line) {
    std::string name = "Line " + std::to_string(IntOf(line, "ORDLINENUM"));
    const std::string item = TextOf(line, "ITEM");
    return item.empty() ? name : name + " (item " + item + ")";
}

}  // namespace

ShipmentPosting::ShipmentPosting(store::View& shipment)
    : shipment_(shipment), order_(shipment.Company()) {}

// The order is brought up to date before the shipment's rows are written: the insert's
// transaction keeps both, or neither.
void ShipmentPosting::Post(store::View& shipment, OrderLineStates& seen) {
    // Each posting gets its own object, so shipped_ and orderLines_ start empty.
    ShipmentPosting(shipment).Run(seen);
}

void ShipmentPosting::Run(OrderLineStates& seen) {
    store::View& lines = ComposedView(shipment_, "OE0691");
    order_.Require(TextOf(shipment_, kOrderNumber));
    order_.RequireShippable();
    CheckDate();
    ReadOrderLines(seen);
    const ShipmentLines::Totals totals = CheckLines(lines);
    // Other lines add nothing to the quantity and are therefore counted apart: one of them is
    // enough to ship, even when every item line is at zero.
    if (totals.quantity.IsZero() && totals.otherLines == 0) {
        store::Refuse("There is nothing to ship on order " + order_.Number() + ".");
    }
    // Has to be set before CheckCredit, which reads the total back from the shipment.
    SetField(shipment_, kTotal, totals.amount);
    CheckCredit();
    store::CompanyDatabase& company = shipment_.Company();
    // Numbers are drawn after the last check, so a refused shipment does not reach this step.
    SetField(shipment_, kUniquifier, DocumentNumbers::NextUniquifier(company, "OE0692"));
    SetField(shipment_, kShipmentNumber,
             DocumentNumbers::Take(company, DocumentNumbers::Kind::Shipment));
    ApplyToOrder(TextOf(shipment_, kShipmentNumber), seen.Rows());
}

// The lines as the shipment's fill found them, while they still stand; else browsed again.
void ShipmentPosting::ReadOrderLines(const OrderLineStates& seen) {
    const OrderLineStates::Lines* kept = seen.Current(order_);
    // A copy in both cases: ApplyLine changes completion marks in orderLines_, and the lines held
    // by `seen` are not altered by that.
    orderLines_ = kept != nullptr ? *kept : OrderLineStates::Read(order_);
}

void ShipmentPosting::CheckDate() {
    const Date shipped = DateOf(shipment_, kShipmentDate);
    if (shipped == kBlankDate) store::Refuse("Enter the shipment date.");
    const Date ordered = DateOf(order_.Header(), Order::kDate);
    // Setting the check field to 0 waives only this comparison; a blank shipment date is refused
    // regardless. An order without a date is not compared, and shipping on the order date itself
    // passes.
    if (IntOf(shipment_, kCheckDate) != 0 && ordered != kBlankDate && shipped < ordered) {
        store::Refuse("The shipment date " + DateToIso(shipped) +
                      " is earlier than the order date " + DateToIso(ordered) + ".");
    }
}

ShipmentLines::Totals ShipmentPosting::CheckLines(store::View& lines) {
    ShipmentLines::Totals totals;
    BrowseAll(lines);
    while (lines.Fetch()) {
        ShippedLine line{IntOf(lines, ShipmentLines::Fields::kOrderLine),
                         ShipmentLines::IsItem(lines),
                         DecimalOf(lines, ShipmentLines::Fields::kToShip)};
        const OrderLine* ordered = OrderLineStates::Find(orderLines_, line.orderLine);
        if (ordered == nullptr) {
            store::Refuse(LineName(lines) + " is no longer on order " + order_.Number() + ".");
        }
        // Item lines are judged by quantity and other lines by completion, since the latter ship
        // whole and can go out only once.
        if (line.item) {
            CheckItemLine(lines, *ordered);
        } else if (ordered->complete) {
            store::Refuse(LineName(lines) + " of order " + order_.Number() +
                          " was shipped meanwhile by another shipment. Nothing was shipped.");
        }
        // Item lines with a zero quantity are noted as well; ApplyLine passes over them.
        shipped_.push_back(line);
        totals.Add(lines);
    }
    return totals;
}

void ShipmentPosting::CheckItemLine(store::View& line, const OrderLine& ordered) {
    const Decimal wanted = DecimalOf(line, ShipmentLines::Fields::kToShip);
    if (wanted.Sign() < 0)
        store::Refuse(LineName(line) + ": the quantity to ship cannot be negative.");
    // A line that ships nothing passes even if its order line has been completed since the fill.
    if (wanted.IsZero()) return;
    // The limit is the order's outstanding quantity as this posting read it, not the one stored on
    // the shipment line. If the fill showed 10 and another shipment then took 7, a wanted 5 is
    // refused because 3 remain.
    if (wanted > ordered.outstanding) {
        store::Refuse(LineName(line) + " of order " + order_.Number() + ": only " +
                      ordered.outstanding.ToString() + " remain to ship, not " + wanted.ToString() +
                      "; another shipment of this order was entered meanwhile. Nothing was "
                      "shipped.");
    }
}

void ShipmentPosting::CheckCredit() {
    // The prepayment lowers the exposure, but not below zero: a total of 100 against a prepayment
    // of 150 counts as 0, not as -50.
    Decimal exposure =
        DecimalOf(shipment_, kTotal) - DecimalOf(order_.Header(), Order::kPrepayment);
    if (exposure.Sign() < 0) exposure = Decimal();
    CreditCheck::Require(shipment_.Company(), TextOf(shipment_, kCustomer), exposure,
                         IntOf(shipment_, kApproved) != 0);
}

// Each shipped line updates its order line; the order is complete once no line is open.
void ShipmentPosting::ApplyToOrder(const std::string& shipmentNumber, store::KeptRows& kept) {
    // The lines go first, because their updates set the completion marks that decide the order's
    // state.
    for (const ShippedLine& line : shipped_) ApplyLine(line, kept);
    // Looks at all lines of the order, not just the shipped ones, so a line left off this shipment
    // or shipped in part keeps the order incomplete.
    const bool open = std::any_of(orderLines_.begin(), orderLines_.end(),
                                  [](const OrderLine& line) { return !line.complete; });
    store::View& header = order_.Header();
    SetField(header, Order::kLastShipment, shipmentNumber);
    SetField(header, Order::kShipments, IntOf(header, Order::kShipments) + 1);
    SetField(header, Order::kComplete, open ? OrderBook::kIncomplete : OrderBook::kComplete);
    header.Update();
}

// The line is taken as the shipment's fill found it while nothing wrote the order lines since
// but these updates, each of its own line; otherwise it is read.
void ShipmentPosting::ApplyLine(const ShippedLine& line, store::KeptRows& kept) {
    // Only item lines are passed over for a zero quantity; an other line is completed whatever its
    // quantity says.
    if (line.item && line.quantity.IsZero()) return;
    if (!order_.FindLine(line.orderLine, kept)) return;
    using Ordered = OrderBook::LineFields;
    store::View& orderLine = order_.Lines();
    if (line.item) {
        // Must precede the call to Outstanding, which is ordered minus shipped to date and so has
        // to include this shipment.
        SetField(orderLine, Ordered::kShippedToDate,
                 DecimalOf(orderLine, Ordered::kShippedToDate) + line.quantity);
        // What ships comes out of the committed stock first; the rest of what remains stays
        // backordered.
        const Decimal remaining = order_.Outstanding();
        // With 10 ordered, 6 committed and none shipped yet, shipping 4 leaves 6 remaining, of
        // which 2 are committed and 4 backordered. Shipping 8 leaves 2 remaining, none committed
        // and 2 backordered.
        Decimal committed = DecimalOf(orderLine, Ordered::kCommitted) - line.quantity;
        if (committed.Sign() < 0) committed = Decimal();
        // Keeps the backordered quantity from going negative when more is committed than remains.
        committed = std::min(committed, remaining);
        SetField(orderLine, Ordered::kBackordered, remaining - committed);
        SetField(orderLine, Ordered::kCommitted, committed);
        SetField(orderLine, Ordered::kToShip, Decimal());
        SetField(orderLine, Ordered::kComplete, remaining.IsZero() ? 1 : 0);
    } else {
        SetField(orderLine, Ordered::kComplete, 1);
    }
    kept.Update(orderLine);
    // Carries the new completion over to orderLines_, since ApplyToOrder decides from there
    // without reading the order again.
    if (OrderLine* ordered = OrderLineStates::Find(orderLines_, line.orderLine))
        ordered->complete = order_.LineIsComplete();
}

}  // namespace platform::business

/*
 * Generates the demo company's sales orders and writes them as rows through the shared tables
 * object. Each order starts as a plan with a customer, optional ship-to, location and dates; the
 * lines are built from it and add up its total, and only then is the header made. Depending on the
 * state, rows for an earlier shipment and invoice or for a receipt follow. Customers and items
 * must be loaded in the master data first, with at least one active of each. Picks come from one
 * shared random generator, so adding or moving a draw changes the data that follows.
 */
#include "demo/DemoOrders.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/Decimal.h"

namespace demo {

namespace {

using platform::Variant;

// Every date of the demo lies before this day, so two runs give the same data.
const platform::Date kBaseDate = platform::MakeDate(2026, 11, 30);

// Tells whether the state leaves item quantities open on the order. NewLines uses it to decide on
// freight and ShippedBefore negates it, so a state added here affects both.
bool ShipsAnything(DemoOrderState state) {
    return state != DemoOrderState::Complete && state != DemoOrderState::Cleared &&
           state != DemoOrderState::NothingToShip && state != DemoOrderState::MiscellaneousOnly;
}

int OrderType(DemoOrderState state) {
    switch (state) {
        case DemoOrderState::Quote:
            return 4;
        case DemoOrderState::Future:
            return 2;
        case DemoOrderState::Standing:
            return 3;
        default:
            return 1;
    }
}

// NothingToShip and MiscellaneousOnly fall to the default and stay incomplete at header level,
// although MiscellaneousOnly has all its item lines complete.
int OrderCompletion(DemoOrderState state) {
    switch (state) {
        case DemoOrderState::Complete:
            return 2;
        case DemoOrderState::Cleared:
            return 3;
        default:
            return 1;
    }
}

}  // namespace

// The index counts from 0 and the number from 1: index 0 gives ORD000001. Six digits are a
// minimum, so index 999999 gives ORD1000000. ORDUNIQ is also index + 1, which keeps key and number
// in step.
std::string DemoOrders::OrderNumber(int index) {
    char text[32];
    std::snprintf(text, sizeof text, "ORD%06d", index + 1);
    return text;
}

void DemoOrders::WriteOrders(int count) {
    const std::vector<DemoOrderState>& cycle = DemoOrderCycle();
    // The modulo starts the cycle again when it runs out: with 20 entries, order index 20 gets the
    // same state as index 0. Indexes start at 0 on each call, so a second call would produce the
    // same order numbers again.
    for (int i = 0; i < count; ++i) WriteOrder(i, cycle[static_cast<size_t>(i) % cycle.size()]);
}

void DemoOrders::WriteOrder(int index, DemoOrderState state) {
    OrderPlan plan = PlanOrder(index, state);
    // Must run before Header, because NewLines adds the line amounts to plan.totalCents and the
    // header and the receipt both read that total.
    const std::vector<Row> lines = NewLines(plan);
    tables_.Insert("OE0520", Header(plan));
    for (const Row& line : lines) tables_.Insert("OE0500", line);
    if (ShippedBefore(state)) WriteEarlierDocuments(plan);
    if (state == DemoOrderState::Prepaid) WritePrepayment(plan, 4);
    // Some open orders carry a receipt of another payment type: not a prepayment.
    if (state == DemoOrderState::Open && random_.Chance(10)) WritePrepayment(plan, 1);
    if (random_.Chance(50)) {
        static const std::vector<std::string> regions = {"NORTH", "SOUTH", "EAST", "WEST"};
        const std::string& region = random_.Pick(regions);
        // The region is picked once and used for both VALUE and VALIFTEXT, so the two agree.
        tables_.Insert("OE0522", {{"ORDUNIQ", Quantity(index + 1)},
                                  {"OPTFIELD", "REGION"},
                                  {"VALUE", region},
                                  {"TYPE", 1},
                                  {"LENGTH", 10},
                                  {"VALIDATE", 1},
                                  {"SWSET", 1},
                                  {"VALIFTEXT", region}});
    }
    ++stateCounts_[state];
}

DemoOrders::OrderPlan DemoOrders::PlanOrder(int index, DemoOrderState state) {
    OrderPlan plan;
    plan.index = index;
    plan.state = state;
    const std::vector<DemoCustomer>& customers = master_.Customers();
    // Inactive customers are drawn again until an active one comes up, so the loop ends only if
    // the master data holds one. The plan keeps a pointer, not a copy; the customer list must not
    // change while the plan is in use.
    do {
        plan.customer = &random_.Pick(customers);
    } while (!plan.customer->active);
    if (!plan.customer->shipTos.empty() && random_.Chance(60))
        plan.shipTo = &random_.Pick(plan.customer->shipTos);
    // The ship-to's location takes precedence over the customer's. The header uses this value, and
    // so do the item lines unless the state places them elsewhere.
    plan.location = plan.shipTo != nullptr ? plan.shipTo->location : plan.customer->location;
    plan.orderDate = platform::AddDays(kBaseDate, -random_.Between(0, 120));
    plan.expectedDate = platform::AddDays(plan.orderDate, random_.Between(2, 30));
    return plan;
}

// Like the customer draw, this repeats until it hits an active item and needs at least one to
// finish.
const DemoItem& DemoOrders::PickActiveItem() {
    const DemoItem* item = nullptr;
    do {
        item = &random_.Pick(master_.Items());
    } while (!item->active);
    return *item;
}

std::vector<Row> DemoOrders::NewLines(OrderPlan& plan) {
    const bool severalLines = plan.state == DemoOrderState::MixedLocations;
    // MixedLocations needs two lines or more, since LineLocation gives consecutive lines different
    // locations and a single line could not show a mix.
    const int itemLines = random_.Between(severalLines ? 2 : 1, 5);
    std::vector<Row> lines;
    for (int line = 1; line <= itemLines; ++line) {
        const DemoItem& item = PickActiveItem();
        // The lower bound of 2 matters to QuantitiesFor: a backorder can then leave at least one
        // unit committed, and half of the quantity is never zero.
        std::int64_t ordered = random_.Between(2, 48);
        const LineQuantities quantities = QuantitiesFor(plan.state, line, ordered);
        // Uses the quantity from QuantitiesFor rather than the drawn one, because NothingToShip
        // resets it to 0 and then adds nothing to the total. ItemLine computes EXTINVMISC from the
        // same product, so line amounts and order total match.
        plan.totalCents += item.priceCents * quantities.ordered;
        lines.push_back(ItemLine(plan, line, item, quantities));
    }
    // MiscellaneousOnly always gets the freight line, as that is its only open line. Complete,
    // Cleared and NothingToShip never get one, because the line is written with COMPLETE 0 and
    // would leave something open on them.
    const bool freight = plan.state == DemoOrderState::MiscellaneousOnly ||
                         (ShipsAnything(plan.state) && random_.Chance(20));
    if (freight) {
        const std::int64_t cents = random_.Between(1500, 12000);
        plan.totalCents += cents;
        lines.push_back(MiscellaneousLine(plan, itemLines + 1, cents));
    }
    return lines;
}

// Splits the ordered quantity by state, starting from everything committed. Except for
// NothingToShip, which zeroes the order, shipped, backordered and committed quantities add up to
// the ordered one.
DemoOrders::LineQuantities DemoOrders::QuantitiesFor(DemoOrderState state, int line,
                                                     std::int64_t ordered) {
    LineQuantities q;
    q.ordered = ordered;
    q.committed = ordered;
    switch (state) {
        case DemoOrderState::Backordered:
            // Only the first line is short; the others stay fully committed. With 10 ordered and 4
            // backordered, 6 are committed.
            if (line == 1) {
                q.backordered = random_.Between(1, static_cast<int>(ordered) - 1);
                q.committed = ordered - q.backordered;
            }
            break;
        case DemoOrderState::NotCommitted:
            q.backordered = ordered;
            q.committed = 0;
            break;
        case DemoOrderState::PartlyShipped:
            // Integer division rounds the shipped part down: of 7 ordered, 3 count as shipped and
            // 4 stay committed.
            q.shippedToDate = ordered / 2;
            q.committed = ordered - q.shippedToDate;
            break;
        case DemoOrderState::MiscellaneousOnly:
        case DemoOrderState::Complete:
        case DemoOrderState::Cleared:
            q.shippedToDate = ordered;
            q.committed = 0;
            q.complete = true;
            break;
        case DemoOrderState::NothingToShip:
            q.ordered = 0;
            q.committed = 0;
            break;
        default:
            break;
    }
    return q;
}

std::string DemoOrders::LineLocation(const OrderPlan& plan, int line) {
    const std::vector<std::string>& locations = DemoMasterData::Locations();
    if (plan.state == DemoOrderState::MixedLocations) {
        return locations[static_cast<size_t>(line - 1) % locations.size()];
    }
    if (plan.state == DemoOrderState::OtherLocation) {
        // Takes the second location, or the third if the order itself is at the second, so the
        // result differs from plan.location. This relies on at least three distinct location
        // codes.
        return plan.location == locations[1] ? locations[2] : locations[1];
    }
    return plan.location;
}

Row DemoOrders::ItemLine(const OrderPlan& plan, int line, const DemoItem& item,
                         const LineQuantities& q) {
    return {{"ORDUNIQ", Quantity(plan.index + 1)},
            {"LINENUM", line},
            {"LINETYPE", 1},
            {"ITEM", item.number},
            {"DESC", item.description},
            {"ACCTSET", "STD"},
            {"PRICELIST", plan.customer->priceList},
            {"CATEGORY", item.category},
            {"LOCATION", LineLocation(plan, line)},
            {"PICKSEQ", "BIN" + std::to_string(line)},
            {"EXPDATE", Variant::FromDate(plan.expectedDate)},
            {"STOCKITEM", 1},
            {"QTYORDERED", Quantity(q.ordered)},
            {"ORDUNIT", item.unit},
            {"UNITCONV", Quantity(1)},
            {"QTYSHPTODT", Quantity(q.shippedToDate)},
            {"UNITPRICE", Cents(item.priceCents)},
            {"QTYBACKORD", Quantity(q.backordered)},
            {"QTYCOMMIT", Quantity(q.committed)},
            {"COMPLETE", q.complete ? 1 : 0},
            {"SHIPVIA", plan.customer->shipVia},
            {"REQUESDATE", Variant::FromDate(plan.expectedDate)},
            {"EXTINVMISC", Cents(item.priceCents * q.ordered)}};
}

// A charge line has no item or quantities; its amount stands in EXTINVMISC alone. NewLines numbers
// it just after the last item line.
Row DemoOrders::MiscellaneousLine(const OrderPlan& plan, int line, std::int64_t cents) {
    return {{"ORDUNIQ", Quantity(plan.index + 1)},
            {"LINENUM", line},
            {"LINETYPE", 2},
            {"MISCCHARGE", "FRT"},
            {"DESC", "Freight"},
            {"LOCATION", plan.location},
            {"EXPDATE", Variant::FromDate(plan.expectedDate)},
            {"EXTINVMISC", Cents(cents)},
            {"COMPLETE", 0}};
}

// Not a pure conversion of the plan: it draws the print status from the random generator, so
// calling it twice would shift later picks.
Row DemoOrders::Header(const OrderPlan& plan) {
    const DemoCustomer& c = *plan.customer;
    // Without a ship-to the goods go to the customer's own address, and the SHIPTO code stays
    // empty.
    const DemoAddress& shipAddress = plan.shipTo != nullptr ? plan.shipTo->address : c.address;
    // The value 0 is listed twice to make it twice as likely as 2 or 3.
    static const std::vector<int> printStates = {0, 0, 2, 3};
    const bool shippedBefore = ShippedBefore(plan.state);
    Row row = {{"ORDUNIQ", Quantity(plan.index + 1)},
               {"ORDNUMBER", OrderNumber(plan.index)},
               {"CUSTOMER", c.id},
               {"CUSTGROUP", c.group},
               {"SHIPTO", plan.shipTo != nullptr ? plan.shipTo->code : ""},
               {"PRICELIST", c.priceList},
               {"PONUMBER", "PO-" + std::to_string(40000 + plan.index)},
               {"TERRITORY", c.territory},
               {"TERMS", c.terms},
               {"TYPE", OrderType(plan.state)},
               {"ORDDATE", Variant::FromDate(plan.orderDate)},
               {"EXPDATE", Variant::FromDate(plan.expectedDate)},
               {"ORDFISCYR", std::to_string(platform::DateYear(plan.orderDate))},
               {"ORDFISCPER", platform::DateMonth(plan.orderDate)},
               {"SHIPVIA", c.shipVia},
               {"LOCATION", plan.location},
               {"ONHOLD", plan.state == DemoOrderState::OnHold ? 1 : 0},
               {"DESC", "Order for " + c.address.name},
               {"PRINTSTAT", random_.Pick(printStates)},
               {"CURRENCY", "USD"},
               {"TAXGROUP", c.taxGroup},
               {"COMPLETE", OrderCompletion(plan.state)},
               {"ORDTOTAL", Cents(plan.totalCents)},
               {"SALESPER1", c.salesperson},
               {"CUSACCTSET", c.accountSet},
               {"ENTEREDBY", "ADMIN"},
               {"REQUESDATE", Variant::FromDate(plan.expectedDate)},
               {"BILEMAIL", c.address.email},
               {"SHPEMAIL", shipAddress.email},
               {"SHPCEMAIL", shipAddress.email},
               {"SHPCPHONE", shipAddress.phone}};
    if (plan.state == DemoOrderState::Quote)
        row["QTEXPDATE"] = Variant::FromDate(platform::AddDays(plan.orderDate, 30));
    // Equals the AMTPAYM that WritePrepayment stores for the order. Open orders with a receipt of
    // the other payment type get no PREPAYAMT.
    if (plan.state == DemoOrderState::Prepaid) row["PREPAYAMT"] = Cents(plan.totalCents);
    if (shippedBefore) {
        // These numbers come from the same function that WriteEarlierDocuments uses, so the header
        // points at the documents written for this order.
        row["LASTSHINUM"] = DocumentNumber("SH", plan.index);
        row["LASTINVNUM"] = DocumentNumber("IN", plan.index);
        row["NUMINVOICE"] = 1;
        row["NUMSHPMENT"] = 1;
    }
    PutDocumentAddress(row, "BIL", c.address);
    PutDocumentAddress(row, "SHP", shipAddress);
    return row;
}

bool DemoOrders::ShippedBefore(DemoOrderState state) {
    return state == DemoOrderState::PartlyShipped || !ShipsAnything(state);
}

std::string DemoOrders::DocumentNumber(const char* prefix, int index) {
    // Drops the three letters ORD and puts the prefix in their place: for index 0, SH gives
    // SH000001.
    return prefix + OrderNumber(index).substr(3);
}

// Header records only: they hold the numbers, so new documents never take them again.
void DemoOrders::WriteEarlierDocuments(const OrderPlan& plan) {
    // One counter value serves both the shipment and the invoice, as they are written in pairs. It
    // advances only for orders shipped before, so it is not the order's ORDUNIQ.
    const int uniquifier = ++earlierDocuments_;
    const std::string shipment = DocumentNumber("SH", plan.index);
    const Variant date = Variant::FromDate(plan.orderDate);
    tables_.Insert("OE0692", {{"SHIUNIQ", Quantity(uniquifier)},
                              {"SHINUMBER", shipment},
                              {"ORDNUMBER", OrderNumber(plan.index)},
                              {"ORDUNIQ", Quantity(plan.index + 1)},
                              {"CUSTOMER", plan.customer->id},
                              {"ORDDATE", date},
                              {"SHIDATE", date}});
    tables_.Insert("OE0420", {{"INVUNIQ", Quantity(uniquifier)},
                              {"INVNUMBER", DocumentNumber("IN", plan.index)},
                              {"SHINUMBER", shipment},
                              {"ORDNUMBER", OrderNumber(plan.index)},
                              {"ORDUNIQ", Quantity(plan.index + 1)},
                              {"CUSTOMER", plan.customer->id},
                              {"ORDDATE", date},
                              {"SHIPDATE", date},
                              {"INVDATE", date}});
}

void DemoOrders::WritePrepayment(const OrderPlan& plan, int paymentType) {
    // Both payment types share this counter, so no two receipts get the same batch and entry. A
    // batch holds 50: counter value 49 gives batch 1, entry 50, and value 50 gives batch 2, entry
    // 1.
    const int entry = prepayments_++;
    tables_.Insert("AR0044", {{"CODEPYMTYP", "CA"},
                              {"CNTBTCH", 1 + entry / 50},
                              {"CNTITEM", 1 + entry % 50},
                              {"CNTLINE", 1},
                              {"IDCUST", plan.customer->id},
                              {"IDINVC", "PP" + OrderNumber(plan.index).substr(3)},
                              {"CNTPAYM", 1},
                              {"TRANSTYPE", 57},
                              {"AMTPAYM", Cents(plan.totalCents)},
                              {"DATEDUE", Variant::FromDate(plan.orderDate)},
                              {"IDORDER", OrderNumber(plan.index)},
                              {"PAYMTYPE", paymentType}});
}

}  // namespace demo

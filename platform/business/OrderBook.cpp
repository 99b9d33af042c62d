/*
 * Gives access to one order at a time through a header view and a lines view that are composed
 * with each other. Find or Require makes an order current, and the other methods then read
 * whatever record their view stands on. RequireShippable therefore needs a current order, and
 * Outstanding, LineIsItem and LineIsComplete need a current line from FindLine or a browse. The
 * object holds no copy of the record's fields, only the number last asked for.
 */
#include "platform/business/OrderBook.h"

#include "platform/business/ViewAccess.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

namespace {

constexpr int kOrderNumberKey = 1;
constexpr int kItemLine = 1;
// The lines' primary key: the order's uniquifier, then the line number.
constexpr int kLineKey = 0;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Header() and Lines() pick the views by position, so the header must stay first and the lines
// second. Both are opened before either is composed, as each needs a pointer to the other. A
// nullptr marks a place in the composition that has no view here.
store::ViewPool::ViewSet OpenOrderViews(store::CompanyDatabase& company) {
    store::ViewPool::ViewSet views;
    views.push_back(company.OpenView("OE0520"));
    views.push_back(company.OpenView("OE0500"));
    views[0]->Compose({views[1].get(), nullptr});
    views[1]->Compose({views[0].get(), nullptr, nullptr, nullptr, nullptr, nullptr});
    return views;
}

}  // namespace

const NamedField OrderBook::HeaderFields::kUniquifier("OE0520", "ORDUNIQ");
const NamedField OrderBook::HeaderFields::kNumber("OE0520", "ORDNUMBER");
const NamedField OrderBook::HeaderFields::kType("OE0520", "TYPE");
const NamedField OrderBook::HeaderFields::kOnHold("OE0520", "ONHOLD");
const NamedField OrderBook::HeaderFields::kComplete("OE0520", "COMPLETE");
const NamedField OrderBook::HeaderFields::kDate("OE0520", "ORDDATE");
const NamedField OrderBook::HeaderFields::kPrepayment("OE0520", "PREPAYAMT");
const NamedField OrderBook::HeaderFields::kLastShipment("OE0520", "LASTSHINUM");
const NamedField OrderBook::HeaderFields::kShipments("OE0520", "NUMSHPMENT");

const NamedField OrderBook::LineFields::kNumber("OE0500", "LINENUM");
const NamedField OrderBook::LineFields::kType("OE0500", "LINETYPE");
const NamedField OrderBook::LineFields::kComplete("OE0500", "COMPLETE");
const NamedField OrderBook::LineFields::kOrdered("OE0500", "QTYORDERED");
const NamedField OrderBook::LineFields::kShippedToDate("OE0500", "QTYSHPTODT");
const NamedField OrderBook::LineFields::kCommitted("OE0500", "QTYCOMMIT");
const NamedField OrderBook::LineFields::kBackordered("OE0500", "QTYBACKORD");
const NamedField OrderBook::LineFields::kToShip("OE0500", "QTYSHIPPED");
const NamedField OrderBook::LineFields::kAmount("OE0500", "EXTINVMISC");

OrderBook::OrderBook(store::CompanyDatabase& company)
    : views_(company.Pool().Lend("OrderBook", [&company] { return OpenOrderViews(company); })) {}

bool OrderBook::Find(const std::string& orderNumber) {
    // Set before the read, so it holds the number asked for even when no such order is found.
    number_ = orderNumber;
    return !orderNumber.empty() &&
           ReadBy(Header(), kOrderNumberKey, HeaderFields::kNumber, orderNumber);
}

void OrderBook::Require(const std::string& orderNumber) {
    if (orderNumber.empty()) store::Refuse("Enter an order number.");
    if (!Find(orderNumber)) store::Refuse("Order " + Quoted(orderNumber) + " does not exist.");
}

// The messages use number_ while the checks use the header's fields, so both must belong to the
// same order: call this after a successful Find or Require.
void OrderBook::RequireShippable() {
    if (IntOf(Header(), HeaderFields::kType) != kActiveOrder) {
        store::Refuse("Order " + Quoted(number_) +
                      " is not an active order and cannot be shipped.");
    }
    if (IntOf(Header(), HeaderFields::kOnHold) != 0)
        store::Refuse("Order " + Quoted(number_) + " is on hold.");
    // Values above kComplete count as complete too; kIncomplete (1) passes.
    if (IntOf(Header(), HeaderFields::kComplete) >= kComplete) {
        store::Refuse("Order " + Quoted(number_) + " is complete; nothing remains to ship.");
    }
}

// Sets just the line number of the two-part key; the order's part depends on the composed header,
// so the order must be current first.
bool OrderBook::FindLine(std::int32_t lineNumber) {
    return ReadBy(Lines(), kLineKey, LineFields::kNumber, Variant(lineNumber));
}

// Prepares the key and then leaves the read to `kept`, which can supply the row it holds.
bool OrderBook::FindLine(std::int32_t lineNumber, store::KeptRows& kept) {
    store::View& lines = Lines();
    lines.RecordClear();
    lines.SetOrder(kLineKey);
    SetField(lines, LineFields::kNumber, Variant(lineNumber));
    return kept.Read(lines);
}

// 10 ordered and 4 shipped leave 6; 10 ordered and 12 shipped give 0 instead of -2.
Decimal OrderBook::Outstanding() {
    Decimal outstanding =
        DecimalOf(Lines(), LineFields::kOrdered) - DecimalOf(Lines(), LineFields::kShippedToDate);
    return outstanding.Sign() > 0 ? outstanding : Decimal();
}

bool OrderBook::LineIsItem() { return IntOf(Lines(), LineFields::kType) == kItemLine; }

// A line is complete at any value but 0, unlike the header, where 1 still means incomplete.
bool OrderBook::LineIsComplete() { return IntOf(Lines(), LineFields::kComplete) != 0; }

}  // namespace platform::business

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

store::ViewPool::ViewSet OpenOrderViews(store::CompanyDatabase& company) {
    store::ViewPool::ViewSet views;
    views.push_back(company.OpenView("OE0520"));
    views.push_back(company.OpenView("OE0500"));
    views[0]->Compose({views[1].get(), nullptr});
    views[1]->Compose({views[0].get(), nullptr, nullptr, nullptr, nullptr, nullptr});
    return views;
}

}  // namespace

OrderBook::OrderBook(store::CompanyDatabase& company)
    : views_(company.Pool().Lend("OrderBook", [&company] { return OpenOrderViews(company); })) {}

bool OrderBook::Find(const std::string& orderNumber) {
    number_ = orderNumber;
    return !orderNumber.empty() && ReadBy(Header(), kOrderNumberKey, "ORDNUMBER", orderNumber);
}

void OrderBook::Require(const std::string& orderNumber) {
    if (orderNumber.empty()) store::Refuse("Enter an order number.");
    if (!Find(orderNumber)) store::Refuse("Order " + Quoted(orderNumber) + " does not exist.");
}

void OrderBook::RequireShippable() {
    if (IntOf(Header(), "TYPE") != kActiveOrder) {
        store::Refuse("Order " + Quoted(number_) +
                      " is not an active order and cannot be shipped.");
    }
    if (IntOf(Header(), "ONHOLD") != 0) store::Refuse("Order " + Quoted(number_) + " is on hold.");
    if (IntOf(Header(), "COMPLETE") >= kComplete) {
        store::Refuse("Order " + Quoted(number_) + " is complete; nothing remains to ship.");
    }
}

bool OrderBook::FindLine(std::int32_t lineNumber) {
    return ReadBy(Lines(), kLineKey, "LINENUM", Variant(lineNumber));
}

Decimal OrderBook::Outstanding() {
    Decimal outstanding = DecimalOf(Lines(), "QTYORDERED") - DecimalOf(Lines(), "QTYSHPTODT");
    return outstanding.Sign() > 0 ? outstanding : Decimal();
}

bool OrderBook::LineIsItem() { return IntOf(Lines(), "LINETYPE") == kItemLine; }

bool OrderBook::LineIsComplete() { return IntOf(Lines(), "COMPLETE") != 0; }

}  // namespace platform::business

#include "platform/business/OrderBook.h"

#include "platform/business/ViewAccess.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

namespace {

constexpr int kOrderNumberKey = 1;
constexpr int kItemLine = 1;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

OrderBook::OrderBook(store::CompanyDatabase& company)
    : header_(company.OpenView("OE0520")), lines_(company.OpenView("OE0500")) {
    header_->Compose({lines_.get(), nullptr});
    lines_->Compose({header_.get(), nullptr, nullptr, nullptr, nullptr, nullptr});
}

bool OrderBook::Find(const std::string& orderNumber) {
    number_ = orderNumber;
    return !orderNumber.empty() && ReadBy(*header_, kOrderNumberKey, "ORDNUMBER", orderNumber);
}

void OrderBook::Require(const std::string& orderNumber) {
    if (orderNumber.empty()) store::Refuse("Enter an order number.");
    if (!Find(orderNumber)) store::Refuse("Order " + Quoted(orderNumber) + " does not exist.");
}

void OrderBook::RequireShippable() {
    if (IntOf(*header_, "TYPE") != kActiveOrder) {
        store::Refuse("Order " + Quoted(number_) +
                      " is not an active order and cannot be shipped.");
    }
    if (IntOf(*header_, "ONHOLD") != 0) store::Refuse("Order " + Quoted(number_) + " is on hold.");
    if (IntOf(*header_, "COMPLETE") >= kComplete) {
        store::Refuse("Order " + Quoted(number_) + " is complete; nothing remains to ship.");
    }
}

bool OrderBook::FindLine(std::int32_t lineNumber) {
    lines_->RecordClear();
    lines_->Browse("LINENUM = " + std::to_string(lineNumber), true);
    return lines_->Fetch();
}

Decimal OrderBook::Outstanding() {
    Decimal outstanding = DecimalOf(*lines_, "QTYORDERED") - DecimalOf(*lines_, "QTYSHPTODT");
    return outstanding.Sign() > 0 ? outstanding : Decimal();
}

bool OrderBook::LineIsItem() { return IntOf(*lines_, "LINETYPE") == kItemLine; }

bool OrderBook::LineIsComplete() { return IntOf(*lines_, "COMPLETE") != 0; }

void OrderBook::CloseAfterShipment(const std::string& shipmentNumber) {
    bool open = false;
    BrowseAll(*lines_);
    while (!open && lines_->Fetch()) open = !LineIsComplete();
    SetField(*header_, "LASTSHINUM", shipmentNumber);
    SetField(*header_, "COMPLETE", open ? kIncomplete : kComplete);
    header_->Update();
}

}  // namespace platform::business

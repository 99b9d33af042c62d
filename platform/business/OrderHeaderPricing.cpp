/*
 * Reacts to a put on an order header by checking the new value and filling the fields that depend
 * on it. The value is read back from the header, so it must already be stored there when
 * PriceOrderHeaderPut runs. A customer brings its own price list, and both paths end in the same
 * description lookup.
 */
#include "platform/business/OrderHeaderPricing.h"

#include <optional>
#include <string>

#include "platform/business/PriceBook.h"
#include "platform/business/ViewAccess.h"
#include "platform/store/FieldValue.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

namespace {

// A blank code skips the lookup and clears the description, so none is left from an earlier list.
void TakePriceListDescription(store::View& header, PriceBook& book) {
    const std::string code = TextOf(header, "PRICELIST");
    std::optional<PriceBook::PriceList> list;
    if (!code.empty()) list = book.FindPriceList(code);
    if (!code.empty() && !list) store::Refuse("Price list " + code + " does not exist.");
    SetField(header, "PRICELDESC", Variant(list ? list->description : std::string()));
}

void TakeCustomer(store::View& header, PriceBook& book) {
    const std::string number = TextOf(header, "CUSTOMER");
    if (number.empty()) store::Refuse("A customer number is required.");
    const std::optional<PriceBook::Customer> customer = book.FindCustomer(number);
    if (!customer) store::Refuse("Customer " + number + " does not exist.");
    if (!customer->active) store::Refuse("Customer " + number + " is inactive.");
    SetField(header, "CUSTOMER", Variant(customer->number));
    SetField(header, "BILNAME", Variant(customer->name));
    SetField(header, "CURRENCY", Variant(customer->currency));
    SetField(header, "PRICELIST", Variant(customer->priceList));
    // Reads the PRICELIST set just above, so it has to come last. A customer whose own price list
    // does not exist is refused here.
    TakePriceListDescription(header, book);
}

}  // namespace

void PriceOrderHeaderPut(store::View& header, store::Field& field) {
    const std::string name = store::UpperCase(field.Name());
    PriceBook book(header.Company());
    if (name == "CUSTOMER") {
        TakeCustomer(header, book);
    } else if (name == "PRICELIST") {
        TakePriceListDescription(header, book);
    } else if (name == "ORDDATE" && DateOf(header, "ORDDATE") == kBlankDate) {
        store::Refuse("An order date is required.");
    }
}

}  // namespace platform::business

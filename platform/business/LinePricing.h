#pragma once

#include <string>

#include "platform/base/DateTime.h"
#include "platform/base/Decimal.h"
#include "platform/business/PriceBook.h"

namespace platform::business {

// What an order line is priced for: the customer and price list of its order, the order's
// date, the item and the unit.
struct PriceRequest {
    std::string customer;
    std::string priceList;
    Date date = kBlankDate;
    std::string unit;
};

// The price of one unit of the line, rounded to the price list's decimals.
struct LineQuote {
    Decimal price;
    int decimals = 0;
    Decimal conversion;  // stocking units per unit
};

// Prices the item: a contract of the customer for the item in the price list that covers the
// date, else one for the item's category, else the price list's price for the unit (or its
// stocking-unit price times the unit's conversion). A fixed contract price is per stocking
// unit; a discount comes off the price list's price. Refuses (store::Refuse) a unit the item
// does not have, a price list that does not exist and an item the rules find no price for.
LineQuote QuoteLine(PriceBook& book, const PriceBook::Item& item, const PriceRequest& request);

// A price rounded to `decimals` (0 to 6).
Decimal RoundPrice(const Decimal& price, int decimals);

}  // namespace platform::business

#pragma once

#include "platform/store/View.h"

namespace platform::business {

// What a verified put on an order header (OE0520) fills for pricing its lines, or refuses:
// - CUSTOMER: a blank, unknown or inactive customer is refused; otherwise the bill-to name,
//   the customer's price list (and its description) and currency are filled in;
// - PRICELIST: an unknown price list is refused; a blank one is taken; the description follows;
// - ORDDATE: a blank date is refused.
// Other fields are taken as they are.
void PriceOrderHeaderPut(store::View& header, store::Field& field);

}  // namespace platform::business

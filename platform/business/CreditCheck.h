#pragma once

#include <string>

#include "platform/base/Decimal.h"
#include "platform/store/CompanyDatabase.h"

namespace platform::business {

// The customer credit test of a new shipment: a customer on hold, or one whose balance due with
// this shipment's amount would pass a credit limit above zero, needs a credit approval.
class CreditCheck {
  public:
    // `amount` is what the shipment adds to the customer's exposure (already less the order's
    // prepayment). Refuses with the reason unless `approved`.
    static void Require(store::CompanyDatabase& company, const std::string& customer,
                        const Decimal& amount, bool approved);
};

}  // namespace platform::business

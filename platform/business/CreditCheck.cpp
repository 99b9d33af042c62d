/*
 * Tests a customer's hold flag and credit limit against a new amount, reading the customer through
 * a view on loan from the company's pool.
 */
#include "platform/business/CreditCheck.h"

#include "platform/business/ViewAccess.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

namespace {

const NamedField kCustomer("AR0024", "IDCUST");
const NamedField kOnHold("AR0024", "SWHOLD");
const NamedField kCreditLimit("AR0024", "AMTCRLIMT");
const NamedField kBalance("AR0024", "AMTBALDUET");

}  // namespace

void CreditCheck::Require(store::CompanyDatabase& company, const std::string& customer,
                          const Decimal& amount, bool approved) {
    // The loan must stay in scope as long as `customers` is used, since that reference comes from
    // it.
    const store::ViewPool::Loan loan = LendView(company, "AR0024");
    store::View& customers = loan[0];
    // This comes before the approval test, so an approval does not excuse an unknown customer.
    if (!ReadBy(customers, 0, kCustomer, customer))
        store::Refuse("Customer " + customer + " does not exist.");
    if (approved) return;
    if (IntOf(customers, kOnHold) != 0) {
        store::Refuse("Customer " + customer +
                      " is on hold; the shipment needs a credit approval.");
    }
    const Decimal limit = DecimalOf(customers, kCreditLimit);
    const Decimal exposure = DecimalOf(customers, kBalance) + amount;
    // A limit of zero or less means no limit, and reaching the limit exactly is allowed. With a
    // limit of 1000 and a balance of 900, an amount of 100 passes and 100.01 is refused.
    if (limit.Sign() > 0 && exposure > limit) {
        store::Refuse("Customer " + customer + " would exceed the credit limit of " +
                      limit.ToString(2) + " (balance with this shipment: " + exposure.ToString(2) +
                      "); the shipment needs a credit approval.");
    }
}

}  // namespace platform::business

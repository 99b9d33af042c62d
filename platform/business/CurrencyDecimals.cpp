/*
 * Looks a currency code up by its key in a pooled CS0003 view and returns the row's DECIMALS, or
 * the caller's fallback when no row matches.
 */
#include "platform/business/CurrencyDecimals.h"

#include "platform/business/ViewAccess.h"
#include "platform/store/FieldValue.h"

namespace platform::business {

int CurrencyDecimals(store::CompanyDatabase& company, const std::string& currency, int fallback) {
    if (store::TrimRight(currency).empty()) return fallback;
    const store::ViewPool::Loan loan = LendView(company, "CS0003");
    store::View& currencies = loan[0];
    if (!ReadBy(currencies, 0, "CURID", currency)) return fallback;
    return IntOf(currencies, "DECIMALS");
}

}  // namespace platform::business

#pragma once

#include <string>

#include "platform/store/CompanyDatabase.h"

namespace platform::business {

// The decimals of amounts in `currency` as the company's currency set-up (CS0003) gives them;
// `fallback` for a blank code or one that is not set up.
int CurrencyDecimals(store::CompanyDatabase& company, const std::string& currency, int fallback);

}  // namespace platform::business

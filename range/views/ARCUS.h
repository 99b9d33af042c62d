#pragma once

#include "support/Dictionary.h"

namespace platform::ui {
class AccpacFieldEditControl;
}

// Receivables customers (view AR0024).
namespace qz::ARCUS {

// A finder on AR0024; order 0 lists the customers without the fields of the modules that are
// off; with optional fields the finder learns the customer optional-field views.
void SetupCustomerFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder,
                         bool multiCurrency, bool nationalAccounts, bool optionalFields);
// Field numbers 15 to 22 of AR0024 (the customer's address).
const DictionaryPtr& AddressFieldIndexes();

}  // namespace qz::ARCUS

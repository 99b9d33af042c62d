#pragma once

#include <optional>
#include <string>

#include "platform/base/Decimal.h"
#include "platform/store/CompanyDatabase.h"

namespace platform::business {

// What the requisition and purchase-order rules look up in the company's master files.
struct VendorState {
    bool exists = false;
    bool active = false;
    bool onHold = false;
    std::string name;
};

VendorState FindVendor(store::CompanyDatabase& company, const std::string& vendor);
// Refuses a blank vendor, one that does not exist, an inactive one and, unless `allowOnHold`,
// one on hold.
void RequireUsableVendor(store::CompanyDatabase& company, const std::string& vendor,
                         bool allowOnHold);

// The item's stocking unit; refuses an unknown or inactive item.
std::string RequireActiveItem(store::CompanyDatabase& company, const std::string& item);
// Refuses an unknown or inactive location.
void RequireActiveLocation(store::CompanyDatabase& company, const std::string& location);
// Refuses a unit that is neither the item's stocking unit nor one of its units of measure.
void RequireItemUnit(store::CompanyDatabase& company, const std::string& item,
                     const std::string& unit);
// The cost of the item from this vendor (its first item-vendor record), if it has one.
std::optional<Decimal> ItemVendorCost(store::CompanyDatabase& company, const std::string& item,
                                      const std::string& vendor);

// The next document number `prefix` + 6 digits: one above the highest number of this prefix in
// `field` of the view's table. Callers hold the document's write transaction.
std::string NextPrefixedNumber(store::CompanyDatabase& company, const std::string& viewId,
                               const std::string& field, const std::string& prefix);

}  // namespace platform::business

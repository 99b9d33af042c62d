/*
 * Looks up the master records a purchase document names, through views opened for each call, and
 * works out the next document number. FindVendor and ItemVendorCost report absence in their
 * result, while the Require functions call store::Refuse and count on it not returning. The checks
 * build on each other: RequireUsableVendor reads through FindVendor, and RequireItemUnit first
 * passes the item through RequireActiveItem. NextPrefixedNumber queries the view's table directly
 * instead.
 */
#include "platform/business/PurchaseReferences.h"

#include <memory>

#include "platform/business/DocumentNumbers.h"
#include "platform/business/ViewAccess.h"
#include "platform/store/FieldValue.h"
#include "platform/store/Schema.h"
#include "platform/store/Statement.h"
#include "platform/store/ViewRules.h"

namespace platform::business {

VendorState FindVendor(store::CompanyDatabase& company, const std::string& vendor) {
    std::unique_ptr<store::View> vendors = company.OpenView("AP0015");
    VendorState state;
    // A blank or unknown vendor returns the default state: all flags false and no name.
    if (vendor.empty() || !ReadBy(*vendors, 0, "VENDORID", vendor)) return state;
    state.exists = true;
    state.active = IntOf(*vendors, "SWACTV") != 0;
    state.onHold = IntOf(*vendors, "SWHOLD") != 0;
    state.name = TextOf(*vendors, "VENDNAME");
    return state;
}

void RequireUsableVendor(store::CompanyDatabase& company, const std::string& vendor,
                         bool allowOnHold) {
    if (vendor.empty()) store::Refuse("A vendor number is required.");
    const VendorState state = FindVendor(company, vendor);
    if (!state.exists) store::Refuse("Vendor " + vendor + " does not exist.");
    // The order of the tests decides the message: a vendor both inactive and on hold is reported
    // as inactive, even where on hold is allowed.
    if (!state.active) store::Refuse("Vendor " + vendor + " is inactive.");
    if (state.onHold && !allowOnHold) store::Refuse("Vendor " + vendor + " is on hold.");
}

std::string RequireActiveItem(store::CompanyDatabase& company, const std::string& item) {
    std::unique_ptr<store::View> items = company.OpenView("IC0310");
    if (item.empty()) store::Refuse("An item number is required.");
    if (!ReadBy(*items, 0, "ITEMNO", item)) store::Refuse("Item " + item + " does not exist.");
    if (IntOf(*items, "INACTIVE") != 0) store::Refuse("Item " + item + " is inactive.");
    return TextOf(*items, "STOCKUNIT");
}

void RequireActiveLocation(store::CompanyDatabase& company, const std::string& location) {
    std::unique_ptr<store::View> locations = company.OpenView("IC0370");
    if (location.empty()) store::Refuse("A location is required.");
    if (!ReadBy(*locations, 0, "LOCATION", location))
        store::Refuse("Location " + location + " does not exist.");
    if (IntOf(*locations, "INACTIVE") != 0) store::Refuse("Location " + location + " is inactive.");
}

void RequireItemUnit(store::CompanyDatabase& company, const std::string& item,
                     const std::string& unit) {
    if (unit.empty()) store::Refuse("A unit of measure is required.");
    const std::string stockingUnit = RequireActiveItem(company, item);
    // The stocking unit is valid even without a record of its own in the unit view.
    if (store::UpperCase(stockingUnit) == store::UpperCase(unit)) return;
    std::unique_ptr<store::View> units = company.OpenView("IC0750");
    units->RecordClear();
    // Item and unit together identify the record, so both are set before Read.
    SetField(*units, "ITEMNO", item);
    SetField(*units, "UNIT", unit);
    if (!units->Read())
        store::Refuse("Unit " + unit + " is not a unit of measure of item " + item + ".");
}

std::optional<Decimal> ItemVendorCost(store::CompanyDatabase& company, const std::string& item,
                                      const std::string& vendor) {
    std::unique_ptr<store::View> itemVendors = company.OpenView("IC0340");
    itemVendors->RecordClear();
    itemVendors->SetOrder(1);
    SetField(*itemVendors, "VENDNUM", vendor);
    SetField(*itemVendors, "ITEMNO", item);
    itemVendors->Browse("", true);
    if (!itemVendors->Fetch()) return std::nullopt;
    // Fetch can land on a record beyond the requested key when there is no match, so vendor and
    // item are compared before its cost is used.
    if (store::UpperCase(TextOf(*itemVendors, "VENDNUM")) != store::UpperCase(vendor) ||
        store::UpperCase(TextOf(*itemVendors, "ITEMNO")) != store::UpperCase(item))
        return std::nullopt;
    return DecimalOf(*itemVendors, "COST");
}

std::string NextPrefixedNumber(store::CompanyDatabase& company, const std::string& viewId,
                               const std::string& field, const std::string& prefix) {
    // The result of Find is dereferenced unchecked, so `viewId` must be in the catalogue.
    const store::ViewDef& def = *company.GetCatalogue().Find(viewId);
    const std::string column = store::QuoteName(field);
    // With prefix "PO" and a highest number of PO000041, SUBSTR from position 3 gives "000041",
    // the cast 41, and the result is PO000042. Comparing integers keeps 1000000 above 999999,
    // which a text comparison would not. With no number of this prefix yet, COALESCE gives 0 and
    // numbering starts at 1.
    store::Statement query = company.Db().Prepare(
        "SELECT COALESCE(MAX(CAST(SUBSTR(" + column + ", ?) AS INTEGER)), 0) FROM " +
        store::QuoteName(def.table) + " WHERE SUBSTR(" + column + ", 1, ?) = ?");
    query.Bind(1, static_cast<std::int64_t>(prefix.size() + 1));
    query.Bind(2, static_cast<std::int64_t>(prefix.size()));
    query.Bind(3, prefix);
    query.Step();
    std::string digits = std::to_string(query.Column(0).ToInt64() + 1);
    // A longer number is kept whole, not cut; the test also keeps the unsigned subtraction from
    // wrapping round.
    if (digits.size() < DocumentNumbers::kDigits)
        digits.insert(0, DocumentNumbers::kDigits - digits.size(), '0');
    return prefix + digits;
}

}  // namespace platform::business

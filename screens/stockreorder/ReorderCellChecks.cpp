/*
 * Checks typed or imported cells of a reorder row against the database views and, when the vendor
 * or vendor item changes, refills the row from the matching item-vendor record. Each check runs
 * its tests in a fixed order and stops at the first refusal, which is kept in one shared slot and
 * usually told to the caller as well. The views hold state between calls: a lookup leaves its
 * record current, and the step that fills the row reads that current record, so nothing may move
 * the item-vendor view in between. Quantities are compared and converted through stocking units,
 * the common measure of different vendor units.
 */
#include "screens/stockreorder/ReorderCellChecks.h"

#include "platform/os/TextCase.h"
#include "platform/store/View.h"
#include "screens/stockreorder/ReorderCalculation.h"
#include "support/GlobalsText.h"

namespace qz {

namespace {

using platform::Decimal;
using platform::Variant;
using platform::store::View;

// Application texts of the checks.
constexpr int kRequired = 26222;       // (column)
constexpr int kNotFound = 26223;       // (column, value)
constexpr int kNotItemVendor = 26224;  // (vendor column, vendor, item)
constexpr int kNoVendorItem = 26225;   // (vendor item column, vendor, item)
constexpr int kInactive = 26227;       // (column, value)
constexpr int kOnHold = 26228;         // (vendor column, vendor)
constexpr int kNoUnit = 26114;         // (item column, item, unit column, unit)
constexpr int kBelowMinimum = 26140;   // (minimum column, item, minimum)

namespace field {
// kItem numbers the item field of the item-vendor view too, so changing it affects FindItemVendor
// as well as the item reads.
constexpr int kItem = 1, kItemInactive = 5, kItemField14 = 14;
constexpr int kItemVendorType = 2, kVendor = 3, kVendorItem = 5, kVendorUnit = 11;
constexpr int kUnitItem = 1, kUnit = 2;
constexpr int kLocation = 1, kLocationInactive = 16;
constexpr int kVendorId = 1, kVendorActive = 4, kVendorOnHold = 7;
constexpr int kItemLocationItem = 1, kItemLocationLocation = 2, kItemLocationField3 = 3;
}  // namespace field

Variant ValueOf(View& view, int number) { return view.GetFields().ByNumber(number).Value(); }

// The value goes in unverified; whether it exists is settled by the Read or Browse that follows,
// and a miss becomes this class's own refusal.
void PutKey(View& view, int number, const std::string& value) {
    view.GetFields().ByNumber(number).PutWithoutVerification(Variant(value));
}

bool Blank(const std::string& value) { return platform::os::TrimBlanks(value).empty(); }

// (NAME="value") over the view's field.
std::string Clause(View& view, int number, const std::string& value) {
    // The value stands between double quotes in the filter, so it goes through QuoteFilterValue
    // before it is joined in.
    return "(" + view.GetFields().ByNumber(number).Name() + "=\"" +
           Globals::QuoteFilterValue(value) + "\")";
}

// Reads the record whose key field takes the value; false when there is none.
bool ReadBy(View& view, int number, const std::string& value) {
    // Clearing first keeps values of the previously read record out of the new lookup.
    view.RecordClear();
    PutKey(view, number, value);
    return view.Read();
}

// old quantity x old conversion / new conversion, rounded up; the quantity as it was when
// the new conversion rounds to 0.
Decimal Rescaled(const Decimal& stockingUnits, const Decimal& quantity, const Decimal& newConv) {
    // DivideRoundUp rounds both operands to whole numbers first: 30 stocking units at a new
    // conversion of 12 give 3, while a conversion of 2.5 counts as 2 and gives 15. A conversion of
    // 0.4 counts as 0, so the quantity comes back unchanged.
    const auto scaled = DivideRoundUp(stockingUnits, newConv);
    return scaled ? Decimal::FromInt(*scaled) : quantity;
}

}  // namespace

ReorderCellChecks::ReorderCellChecks(CellCheckViews views, CellCheckNames names, bool icVersion62A,
                                     VendorOnHold onHold, Messages message)
    : views_(views),
      names_(std::move(names)),
      icVersion62A_(icVersion62A),
      onHold_(onHold),
      message_(std::move(message)) {}

// Keep fills refusal_ before it is dereferenced. A check that passes later does not clear it, so
// Refusal() is meaningful only right after a check returned false.
void ReorderCellChecks::Tell(int textId, std::vector<std::string> values) {
    Keep(textId, std::move(values));
    if (message_) message_(*refusal_);
}

void ReorderCellChecks::Keep(int textId, std::vector<std::string> values) {
    refusal_ = ReorderMessage::Of(platform::Severity::Error, ReorderTextSource::Application, textId,
                                  std::move(values));
}

bool ReorderCellChecks::Required(const std::string& value, const std::string& name) {
    if (!Blank(value)) return true;
    Tell(kRequired, {name});
    return false;
}

bool ReorderCellChecks::ValidateItem(const std::string& item, const std::string& shown) {
    if (!Required(item, names_.item)) return false;
    if (!ReadBy(*views_.items, field::kItem, item)) {
        Tell(kNotFound, {names_.item, shown});
        return false;
    }
    if (ValueOf(*views_.items, field::kItemInactive).ToBool()) {
        Tell(kInactive, {names_.item, shown});
        return false;
    }
    return true;
}

bool ReorderCellChecks::ValidateLocation(const std::string& location) {
    if (!Required(location, names_.location)) return false;
    if (!ReadBy(*views_.locations, field::kLocation, location)) {
        Tell(kNotFound, {names_.location, location});
        return false;
    }
    if (ValueOf(*views_.locations, field::kLocationInactive).ToBool()) {
        Tell(kInactive, {names_.location, location});
        return false;
    }
    return true;
}

bool ReorderCellChecks::FindItemVendor(const std::string& item, const std::string& vendor,
                                       const std::string* vendorItem) {
    // The filter has the form (item AND vendor), with AND vendor item added when the pointer is
    // not null. A successful Fetch leaves the record current for TakeVendorRecord.
    View& view = *views_.itemVendors;
    std::string filter = "(" + Clause(view, field::kItem, item) + " AND " +
                         Clause(view, field::kVendor, vendor) + ")";
    if (vendorItem != nullptr) filter += " AND " + Clause(view, field::kVendorItem, *vendorItem);
    view.RecordClear();
    view.GetFields().ByNumber(field::kItemVendorType).PutWithoutVerification(Variant(1));
    view.Browse(filter, true);
    return view.Fetch();
}

// An inactive vendor is refused as one on hold is.
bool ReorderCellChecks::VendorUsable(const std::string& vendor, bool tellMissing) {
    if (!ReadBy(*views_.vendors, field::kVendorId, vendor)) {
        if (tellMissing) {
            Tell(kNotFound, {names_.vendor, vendor});
        } else {
            Keep(kNotFound, {names_.vendor, vendor});
        }
        return false;
    }
    // This flag is true for an active vendor, the opposite sense of the inactive flags read for
    // items and locations.
    if (!ValueOf(*views_.vendors, field::kVendorActive).ToBool()) {
        Tell(kInactive, {names_.vendor, vendor});
        return false;
    }
    if (onHold_ == VendorOnHold::Refused &&
        ValueOf(*views_.vendors, field::kVendorOnHold).ToBool()) {
        Tell(kOnHold, {names_.vendor, vendor});
        return false;
    }
    return true;
}

// The row's item is checked before the pairing, so a missing or inactive item is reported as such
// and not as a vendor that does not supply it.
bool ReorderCellChecks::ValidateVendor(const std::string& vendor, const ReorderRow& row) {
    if (!Required(vendor, names_.vendor)) return false;
    if (!ValidateItem(row.item, row.formattedItem)) return false;
    if (!FindItemVendor(row.item, vendor, nullptr)) {
        Tell(kNotItemVendor, {names_.vendor, vendor, row.formattedItem});
        return false;
    }
    return VendorUsable(vendor, true);
}

bool ReorderCellChecks::UnitDefined(const ReorderRow& row, const std::string& unit) {
    if (!Required(unit, names_.vendorUnit)) return false;
    View& units = *views_.units;
    units.RecordClear();
    PutKey(units, field::kUnitItem, row.item);
    PutKey(units, field::kUnit, unit);
    if (units.Read()) return true;
    Tell(kNoUnit, {names_.item, row.formattedItem, names_.vendorUnit, unit});
    return false;
}

// The quantities keep the stocking units they stand for; the quantity to order is raised to
// the vendor minimum. The extended cost follows the new cost in any case.
bool ReorderCellChecks::TakeVendorRecord(ReorderRow& row) {
    // The work is done on a copy, so a refused unit leaves the caller's row exactly as it was.
    ReorderRow taken = row;
    TakeItemVendor(*views_.itemVendors, icVersion62A_, taken);
    if (!UnitDefined(taken, taken.vendorUnit)) return false;
    if (taken.conversion != row.conversion) {
        // With 5 ordered at conversion 12, base is 60 stocking units. A vendor minimum of 100
        // raises it to 100, and a new conversion of 24 gives 5. The quantity ordered is not
        // raised: its 60 units become 3. With an unchanged conversion both quantities stay as they
        // are.
        Decimal base = row.qtyToOrder * row.conversion;
        if (icVersion62A_ && taken.vendorMinimum.Sign() > 0 && taken.vendorMinimum > base)
            base = taken.vendorMinimum;
        taken.qtyToOrder = Rescaled(base, row.qtyToOrder, taken.conversion);
        taken.qtyOrdered =
            Rescaled(row.qtyOrdered * row.conversion, row.qtyOrdered, taken.conversion);
    }
    taken.extended = taken.qtyOrdered * taken.cost;
    row = taken;
    return true;
}

// Only the pairing of item and vendor is looked up here; the vendor's own record is examined by
// ValidateVendor.
bool ReorderCellChecks::ChangeVendor(const std::string& vendor, ReorderRow& row) {
    if (!FindItemVendor(row.item, vendor, nullptr)) {
        Tell(kNotItemVendor, {names_.vendor, vendor, row.formattedItem});
        return false;
    }
    return TakeVendorRecord(row);
}

bool ReorderCellChecks::ChangeVendorItem(const std::string& vendorItem, ReorderRow& row) {
    if (Blank(vendorItem)) {
        row.vendorItem.clear();
        return true;
    }
    if (!FindItemVendor(row.item, row.vendor, &vendorItem)) {
        Tell(kNoVendorItem, {names_.vendorItem, row.vendor, row.formattedItem});
        return false;
    }
    // This reads the vendors view, so the item-vendor record found above is still current for
    // TakeVendorRecord.
    if (!VendorUsable(row.vendor, false)) return false;
    return TakeVendorRecord(row);
}

bool ReorderCellChecks::QuantityAllowed(const Decimal& quantity, const ReorderRow& row) {
    if (!icVersion62A_ || row.vendorMinimum.Sign() <= 0) return true;
    // The minimum is in stocking units and the quantity in vendor units, hence the conversion.
    // With a minimum of 100 and a conversion of 24, 4 units (96) are refused and 5 (120) pass; an
    // exact match passes too.
    if (!(row.vendorMinimum > quantity * row.conversion)) return true;
    Tell(kBelowMinimum, {names_.vendorMinimum, row.formattedItem, row.vendorMinimum.ToString()});
    return false;
}

std::string ReorderCellChecks::ItemLocationField3(const ReorderRow& row) {
    if (Blank(row.item) || !ReadBy(*views_.itemView, field::kItem, row.item)) return {};
    std::string text = ValueOf(*views_.itemView, field::kItemField14).ToText();
    if (Blank(row.location)) return text;
    View& itemLocations = *views_.itemLocations;
    itemLocations.RecordClear();
    PutKey(itemLocations, field::kItemLocationItem, row.item);
    PutKey(itemLocations, field::kItemLocationLocation, row.location);
    // An existing item location record wins even if its field is empty; the item's own text
    // remains only when there is no such record.
    if (itemLocations.Read()) text = ValueOf(itemLocations, field::kItemLocationField3).ToText();
    return text;
}

}  // namespace qz

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/base/Decimal.h"
#include "screens/stockreorder/ReorderMessage.h"
#include "screens/stockreorder/ReorderRow.h"

namespace platform::store {
class View;
}

namespace qz {

// The views the cell checks read: the screen's data sources' views and its own views.
struct CellCheckViews {
    platform::store::View* items = nullptr;          // IC0310
    platform::store::View* itemVendors = nullptr;    // IC0340
    platform::store::View* units = nullptr;          // IC0750
    platform::store::View* locations = nullptr;      // IC0370
    platform::store::View* vendors = nullptr;        // AP0015
    platform::store::View* itemView = nullptr;       // IC0310, for the item's own value
    platform::store::View* itemLocations = nullptr;  // IC0290
};

// What the user knows the checked columns by.
struct CellCheckNames {
    std::string item;
    std::string location;
    std::string vendor;
    std::string vendorItem;
    std::string vendorUnit;
    std::string vendorMinimum;
    std::string qtyOrdered;
};

// What the vendor checks do with a vendor on hold: a typed cell refuses it; a workbook row
// keeps it, as Load lists it (requisitions take it, purchase orders refuse it).
enum class VendorOnHold { Refused, Kept };

// Checks of a reorder row's item, location, vendor, vendor item number and quantity against
// the Inventory Control and Payables views, and the row's vendor data when its vendor or
// vendor item changes. A refusal is told through the message callback and kept as the last
// refusal; a failed read is raised.
class ReorderCellChecks {
  public:
    using Messages = std::function<void(const ReorderMessage&)>;

    ReorderCellChecks(CellCheckViews views, CellCheckNames names, bool icVersion62A,
                      VendorOnHold onHold, Messages message);

    // The item exists and is active (item stored, shown as typed); its record stays current.
    bool ValidateItem(const std::string& item, const std::string& shown);
    bool ValidateLocation(const std::string& location);
    // The row's item has this vendor, which exists, is active and not on hold (unless kept).
    bool ValidateVendor(const std::string& vendor, const ReorderRow& row);
    // The row takes the vendor's item-vendor record of its own item (unit, cost, conversion,
    // vendor item, minimum) with its quantities rescaled to the new unit.
    bool ChangeVendor(const std::string& vendor, ReorderRow& row);
    // A blank number is taken as it is; another must be the row's vendor's for its item.
    bool ChangeVendorItem(const std::string& vendorItem, ReorderRow& row);
    // Not below the vendor minimum (Inventory Control 6.2A or later).
    bool QuantityAllowed(const platform::Decimal& quantity, const ReorderRow& row);
    // IC0290 field 3 of the row's item and location, else the item's field 14, else empty.
    std::string ItemLocationField3(const ReorderRow& row);
    // Why the last refused check refused, also where it told nothing (a vendor item's vendor
    // that does not exist).
    const std::optional<ReorderMessage>& Refusal() const { return refusal_; }

  private:
    void Tell(int textId, std::vector<std::string> values);
    // Keeps the refusal without telling it.
    void Keep(int textId, std::vector<std::string> values);
    bool Required(const std::string& value, const std::string& name);
    // The first item-vendor record of the item for the vendor (and vendor item number).
    bool FindItemVendor(const std::string& item, const std::string& vendor,
                        const std::string* vendorItem);
    bool VendorUsable(const std::string& vendor, bool tellMissing);
    bool UnitDefined(const ReorderRow& row, const std::string& unit);
    // The row takes the current item-vendor record; quantities follow a new conversion.
    bool TakeVendorRecord(ReorderRow& row);

    CellCheckViews views_;
    CellCheckNames names_;
    bool icVersion62A_;
    VendorOnHold onHold_;
    Messages message_;
    std::optional<ReorderMessage> refusal_;
};

}  // namespace qz

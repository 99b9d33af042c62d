#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "screens/stockreorder/ReorderCalculation.h"
#include "screens/stockreorder/ReorderMessage.h"
#include "screens/stockreorder/ReorderRow.h"

namespace platform::store {
class View;
}

namespace qz {

// A reorder row as a workbook gives it: the cells a user could type, as text.
struct TypedReorderRow {
    std::string item;  // as shown (formatted) or stored
    std::string location;
    std::string vendor;      // blank: the item's vendor of the vendor type in use
    std::string vendorItem;  // blank: the vendor's own
    std::optional<std::string> qtyOrdered;
    std::string requisition;
    std::string purchaseOrder;
    bool included = false;
};

// The views a row is checked against.
struct RowCheckViews {
    platform::store::View* items = nullptr;          // IC0310
    platform::store::View* itemLocations = nullptr;  // IC0290
    platform::store::View* locations = nullptr;      // IC0370
    platform::store::View* itemVendors = nullptr;    // IC0340
    platform::store::View* vendors = nullptr;        // AP0015
};

// The descriptions of the grid columns that messages name.
struct RowCheckColumns {
    std::string item;
    std::string location;
    std::string vendor;
    std::string vendorItem;
    std::string qtyOrdered;
};

// Checks a row as typed cells are checked (the item exists and is active, it is stocked at the
// location, the vendor is one of its vendors, exists and is active, the vendor item is that
// vendor's, the quantity is a number not below 0) and fills it from the views through the
// reorder calculation: nothing but the typed cells is taken from the workbook. A vendor on hold
// is kept, as Load lists it; Create refuses it for a purchase order.
class ReorderRowCheck {
  public:
    ReorderRowCheck(RowCheckViews views, RowCheckColumns columns, ReorderCalculation& calculation,
                    std::function<std::string(const std::string&)> unformatItem);

    // The row, or the reason it is refused.
    std::optional<ReorderMessage> Check(const TypedReorderRow& typed, ReorderRow& row);

  private:
    std::optional<ReorderMessage> CheckItem(const std::string& typed, ReorderRow& row);
    std::optional<ReorderMessage> CheckLocation(ReorderRow& row);
    std::optional<ReorderMessage> CheckVendor(const std::string& vendor, ReorderRow& row);
    std::optional<ReorderMessage> CheckVendorRecord(ReorderRow& row);
    std::optional<ReorderMessage> Calculate(ReorderRow& row);
    std::optional<ReorderMessage> TakeQuantity(const TypedReorderRow& typed, ReorderRow& row);
    std::int16_t VendorTypeToUse() const;

    RowCheckViews views_;
    RowCheckColumns columns_;
    ReorderCalculation& calculation_;
    std::function<std::string(const std::string&)> unformatItem_;
};

}  // namespace qz

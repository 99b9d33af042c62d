#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "screens/stockreorder/ReorderCalculation.h"
#include "screens/stockreorder/ReorderCellChecks.h"
#include "screens/stockreorder/ReorderMessage.h"
#include "screens/stockreorder/ReorderRow.h"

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

// Checks a row through the cell checks of the grid, as if its cells were typed in order (item,
// location, vendor, vendor item number), and fills it from the views through the reorder
// calculation: nothing but the typed cells is taken from the workbook. Beside the cell checks,
// the item must be stocked at the location (unless the company keeps items everywhere) and the
// quantity must be a number not below 0. A vendor on hold is kept, as Load lists it; Create
// refuses it for a purchase order.
class ReorderRowCheck {
  public:
    ReorderRowCheck(CellCheckViews views, CellCheckNames names, ReorderCalculation& calculation,
                    std::function<std::string(const std::string&)> unformatItem);

    // The row, or the reason it is refused.
    std::optional<ReorderMessage> Check(const TypedReorderRow& typed, ReorderRow& row);

  private:
    // Nothing when the cell check passed, else its refusal.
    std::optional<ReorderMessage> Outcome(bool passed) const;
    std::optional<ReorderMessage> CheckItem(const std::string& typed, ReorderRow& row);
    std::optional<ReorderMessage> CheckLocation(ReorderRow& row);
    std::optional<ReorderMessage> CheckStocked(const ReorderRow& row);
    std::optional<ReorderMessage> CheckVendor(const std::string& vendor, ReorderRow& row);
    std::optional<ReorderMessage> Calculate(ReorderRow& row);
    std::optional<ReorderMessage> CheckVendorItem(const std::string& typed, ReorderRow& row);
    std::optional<ReorderMessage> TakeQuantity(const TypedReorderRow& typed, ReorderRow& row);

    CellCheckViews views_;
    CellCheckNames names_;
    ReorderCalculation& calculation_;
    std::function<std::string(const std::string&)> unformatItem_;
    ReorderCellChecks checks_;
};

}  // namespace qz

#pragma once

#include "support/Dictionary.h"

namespace platform::erp {
class DatabaseLink;
}
namespace platform::ui {
class AccpacFieldEditControl;
}

// Inventory Control items (view IC0310).
namespace qz::ICITEM {

// The item catalogue of range-field records (7 records); built once.
const DictionaryPtr& ItemRangeFields();
// A finder on IC0310, or on PO0124 when Inventory Control is not active in the company the
// link names (no link: IC0310); order 0 lists the items and returns the formatted item number.
void SetupItemFinder(platform::ui::AccpacFieldEditControl& control, int viewOrder,
                     platform::erp::DatabaseLink* company = nullptr);

}  // namespace qz::ICITEM

#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Decimal.h"

namespace qz {

// One reorder line: an item vendor at one location with the reorder levels of the season
// that holds the run date. Quantities are kept as numbers; the grid only shows them.
struct ReorderRow {
    // Item (IC0310) and its vendor (IC0340).
    std::string item;           // stored item number
    std::string formattedItem;  // as the user sees it
    std::string description;
    std::string stockingUnit;  // IC0310 field 11
    std::int16_t vendorType = 0;
    std::string vendor;      // IC0340 field 3, as stored
    std::string vendorItem;  // IC0340 field 5
    std::string vendorUnit;  // IC0340 field 11, the unit the vendor sells in
    std::string currency;    // IC0340 field 7
    platform::Decimal cost;  // per vendor unit
    // Stocking units per vendor unit.
    platform::Decimal conversion = platform::Decimal::FromInt(1);
    // Least the vendor sells, in stocking units (IC0340 field 12).
    platform::Decimal vendorMinimum;

    // Location and its quantities (IC0374 fields 3, 4, 5, 12 and the available quantity 6).
    std::string location;
    platform::Decimal onHand;
    platform::Decimal onPurchaseOrder;
    platform::Decimal onSalesOrder;
    platform::Decimal committed;
    platform::Decimal available;

    // Reorder levels of the season (IC0600 fields 4, 5, 6), in stocking units.
    platform::Decimal minimum;
    platform::Decimal maximum;
    platform::Decimal reorderQuantity;

    // Quantities to order, in vendor units; extended = ordered x cost.
    platform::Decimal qtyToOrder;
    platform::Decimal qtyOrdered;
    platform::Decimal extended;

    // Document numbers written back by creation; a row with either is processed.
    std::string requisition;
    std::string purchaseOrder;
    std::string itemLocationField3;  // IC0290 field 3, filled when the row is shown

    bool included = false;  // the row's tick

    bool Processed() const { return !requisition.empty() || !purchaseOrder.empty(); }
    bool ToProcess() const { return included && !Processed() && qtyOrdered.Sign() > 0; }
};

}  // namespace qz

#pragma once

#include <cstdint>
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

// The views the calculation reads, opened by the screen (its data sources' views).
struct ReorderViews {
    platform::store::View* itemVendors = nullptr;         // IC0340, the outer walk
    platform::store::View* items = nullptr;               // IC0310, the range engine's source
    platform::store::View* itemVendor = nullptr;          // IC0340, the row's item vendor
    platform::store::View* locations = nullptr;           // IC0370
    platform::store::View* itemLocations = nullptr;       // IC0290
    platform::store::View* locationQuantities = nullptr;  // IC0374
    platform::store::View* reorders = nullptr;            // IC0599
    platform::store::View* seasons = nullptr;             // IC0600, composed with IC0599
};

struct ReorderOptions {
    std::int16_t vendorType = -1;  // -1: the item's own vendor type
    int runDate = 0;               // yyyymmdd
    bool includeItems = false;     // list rows without a quantity to order too
    bool allLocations = false;     // company allows items at all locations
    bool icVersion62A = true;      // vendor minimum known
    bool useCommittedQuantity = true;
};

// What the screen's selection adds to the walk; every filter is already built.
struct ReorderSelection {
    std::string itemVendorClause;  // item and vendor ranges on IC0340
    std::string locationClause;    // location range, on the LOCATION field
    // The item browse filter for an item clause such as (ITEMNO="A1 "); by default
    // (INACTIVE=0) AND the clause.
    std::function<std::string(const std::string& itemClause)> itemFilter;
    // Whether the current item passes the optional-field ranges; by default every item.
    std::function<bool()> acceptItem;
    // The selection's description, for the row-limit message.
    std::string description;
};

// How the screen follows a Load.
struct ReorderCallbacks {
    // Polled before each item vendor and each location; lets the message loop run.
    std::function<bool()> cancelled;
    // Before each item vendor, with the item (formatted).
    std::function<void(const std::string& item)> progress;
    // Each row found, while the views still hold its records.
    std::function<void(const ReorderRow& row)> row;
    // Problems met on the way (skipped rows, failed reads).
    std::function<void(const ReorderMessage& message)> message;
};

enum class ReorderEnding { Completed, Cancelled, RowLimit, Failed };

struct ReorderLoadResult {
    int rows = 0;
    ReorderEnding ending = ReorderEnding::Completed;
};

// Reorder levels of one season and the facts the quantity depends on.
struct ReorderInputs {
    platform::Decimal minimum;
    platform::Decimal maximum;
    platform::Decimal reorderQuantity;  // stocking units
    platform::Decimal available;
    platform::Decimal conversion;     // stocking units per vendor unit
    platform::Decimal vendorMinimum;  // stocking units
    bool icVersion62A = true;
};

struct ReorderQuantity {
    bool below = false;          // available has fallen below the reorder point
    platform::Decimal quantity;  // vendor units
};

// The quantity to order; nullopt when the conversion rounds to 0 and is needed.
std::optional<ReorderQuantity> CalculateReorderQuantity(const ReorderInputs& inputs);
// a and b rounded to whole numbers (halves to even), a / b rounded up; nullopt when b rounds
// to 0.
std::optional<std::int64_t> DivideRoundUp(const platform::Decimal& a, const platform::Decimal& b);
// "1900" followed by the run date's MMDD, as seasons store their dates.
std::int32_t RunDateFilterValue(int runDate);

// The row takes the item of the items view's current record (IC0310).
void TakeItem(platform::store::View& items, ReorderRow& row);
// The row takes the vendor of the item-vendor view's current record (IC0340); the vendor
// minimum only with Inventory Control 6.2A or later.
void TakeItemVendor(platform::store::View& itemVendor, bool icVersion62A, ReorderRow& row);
// The vendor type whose item vendor a row of the current item uses: the option's, or the
// item's own for -1.
std::int16_t VendorTypeToUse(platform::store::View& items, std::int16_t optionVendorType);

// The reorder calculation: for every item vendor that passes the selection and every location
// where its item is stocked, reads the location quantities and the reorder levels of the
// season of the run date and yields one row per reorder line. A failed read or a row that
// cannot be calculated is reported, never dropped silently.
class ReorderCalculation {
  public:
    static constexpr int kMaxRows = 32767;

    ReorderCalculation(ReorderViews views, ReorderOptions options);

    // The whole Load. Catches its own failures.
    ReorderLoadResult LoadReorderRows(const ReorderSelection& selection,
                                      const ReorderCallbacks& callbacks);

    // Calculates one existing row again from its item, vendor type and location (grid
    // editing). False when the item vendor, reorder record or season is missing or a read
    // failed (message through `message`).
    bool CalculateRow(ReorderRow& row,
                      const std::function<void(const ReorderMessage&)>& message = {});

    const ReorderOptions& Options() const { return options_; }
    void SetOptions(const ReorderOptions& options) { options_ = options; }

  private:
    class Walk;
    ReorderViews views_;
    ReorderOptions options_;
};

}  // namespace qz

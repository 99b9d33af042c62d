/*
 * Builds reorder rows by walking item-vendor records, then the locations of each item, and working
 * out an order quantity from stock and the levels in season. Data passes between the steps through
 * the views' current records: one helper positions a view and the next reads from it, so the order
 * of calls matters. Walk holds the state of a single run, while ReorderCalculation keeps the views
 * and options between runs. Finished rows, messages, progress and cancelling go through the
 * caller's callbacks. One existing row can also be recalculated by the same steps.
 */
#include "screens/stockreorder/ReorderCalculation.h"

#include <exception>

#include "platform/base/PlatformError.h"
#include "platform/store/View.h"
#include "support/GlobalsText.h"

namespace qz {

namespace {

using platform::Decimal;
using platform::Variant;
using platform::store::View;

Variant ValueOf(View& view, int field) { return view.GetFields().ByNumber(field).Value(); }
std::string TextOf(View& view, int field) { return ValueOf(view, field).ToText(); }
Decimal DecimalOf(View& view, int field) { return ValueOf(view, field).ToDecimal(); }
const std::string& NameOf(View& view, int field) { return view.GetFields().ByNumber(field).Name(); }
void PutKey(View& view, int field, const Variant& value) {
    view.GetFields().ByNumber(field).PutWithoutVerification(value);
}

// (NAME="value ") as browse filters compare texts.
std::string TextClause(View& view, int field, const std::string& value) {
    return "(" + NameOf(view, field) + "=\"" + Globals::QuoteFilterValue(value) + "\")";
}

// Leaves out the AND when either side is empty, so optional conditions can be added without a test
// at each call. It adds no parentheses, so each side must bring its own: "(A=1)" and "(B=2)" give
// "(A=1) AND (B=2)".
std::string Joined(const std::string& first, const std::string& second) {
    if (first.empty()) return second;
    if (second.empty()) return first;
    return first + " AND " + second;
}

// A product that cannot be formed, for instance through overflow, becomes 0. Letting the exception
// through would end the whole load because of one row's amount.
Decimal Product(const Decimal& a, const Decimal& b) {
    try {
        return a * b;
    } catch (const std::exception&) {
        return Decimal();
    }
}

// Field numbers of the views read.
namespace icitmv {
constexpr int kItem = 1, kVendorType = 2, kVendor = 3, kVendorItem = 5, kCurrency = 7, kCost = 8,
              kConversion = 10, kUnit = 11, kMinimum = 12;
}
namespace icitem {
constexpr int kItem = 1, kDescription = 3, kFormatted = 7, kStockingUnit = 11, kVendorType = 107;
}
namespace icloqt {
constexpr int kItem = 1, kLocation = 2, kOnHand = 3, kOnOrder = 4, kOnSalesOrder = 5,
              kAvailable = 6, kAllOnHand = 7, kAllOnOrder = 8, kAllOnSalesOrder = 9,
              kAllAvailable = 10, kCommitted = 12, kAllCommitted = 13;
}

}  // namespace

// One Load, or one recalculation of a row, over the calculation's views.
class ReorderCalculation::Walk {
  public:
    // Keeps references to all three arguments, so they must outlive the walk. Both callers create
    // it as a local for the length of one call.
    Walk(const ReorderViews& views, const ReorderOptions& options,
         const std::function<void(const ReorderMessage&)>& message)
        : v_(views), options_(options), message_(message) {}

    ReorderLoadResult Load(const ReorderSelection& selection, const ReorderCallbacks& callbacks);
    bool Recalculate(ReorderRow& row);

  private:
    // NoRow means no levels apply or there is nothing to list; Skipped means a zero conversion,
    // already reported. Callers test only for Row, so the other two have the same effect on the
    // grid.
    enum class Outcome { Row, NoRow, Skipped };

    // Uses callbacks_ without a null test, so it may be called only during Load. A caller that
    // supplies no cancelled function cannot cancel.
    bool Cancelled() const { return callbacks_->cancelled && callbacks_->cancelled(); }
    void Report(ReorderMessage message) const {
        if (message_) message_(message);
    }
    void ReportFailure(const std::exception& failure, const std::string& item,
                       const std::string& vendor) const;

    void BrowseItemVendors();
    bool NextItemVendor();
    void BrowseItems(const std::string& clause);
    std::int16_t VendorTypeToUse();
    bool ReadItemVendor(const std::string& item, std::int16_t vendorType);
    void BrowseLocations(const std::string& item);
    bool NextLocation(const std::string& item, std::string& location);
    void ReadLocationQuantities(ReorderRow& row);
    Outcome CalculateReorder(ReorderRow& row, bool existing);
    bool ReadLevels(const ReorderRow& row);

    void TakeItem(ReorderRow& row);
    void TakeItemVendor(ReorderRow& row);
    void WalkLocations(const std::string& item);

    const ReorderViews& v_;
    const ReorderOptions& options_;
    const std::function<void(const ReorderMessage&)>& message_;
    // Set by Load alone. Recalculate leaves both pointers null, so the methods it uses must not
    // browse items or locations or ask whether the run was cancelled.
    const ReorderSelection* selection_ = nullptr;
    const ReorderCallbacks* callbacks_ = nullptr;
    // Counts rows handed out over all items of this walk, which makes kMaxRows a limit for the
    // whole load and not for one item.
    int rows_ = 0;
};

// Two item-vendor views are in use: itemVendors holds the browse, while itemVendor reads single
// records by key, so a read does not disturb the place in the browse. The result carries the
// number of rows delivered however the load ends.
ReorderLoadResult ReorderCalculation::Walk::Load(const ReorderSelection& selection,
                                                 const ReorderCallbacks& callbacks) {
    selection_ = &selection;
    callbacks_ = &callbacks;
    // Declared outside the try block so that the failure message can name the record being worked
    // on. Both are still empty if the first browse fails.
    std::string item, vendor;
    try {
        BrowseItemVendors();
        while (NextItemVendor()) {
            item = TextOf(*v_.itemVendors, icitmv::kItem);
            vendor = TextOf(*v_.itemVendors, icitmv::kVendor);
            if (callbacks.progress) callbacks.progress(TextOf(*v_.items, icitem::kFormatted));
            if (Cancelled()) return {rows_, ReorderEnding::Cancelled};
            // An item can have several vendor records, and only the one of the type to be used
            // goes on. With option -1 and an item whose own type is 2, its records of types 1 and
            // 3 are passed over and the item is handled once.
            if (ValueOf(*v_.itemVendors, icitmv::kVendorType).ToInt16() != VendorTypeToUse())
                continue;
            if (!ReadItemVendor(item, VendorTypeToUse())) continue;
            // Called without arguments once items and itemVendor stand on their records, so the
            // caller's test can look at both.
            if (selection.acceptItem && !selection.acceptItem()) continue;
            WalkLocations(item);
            if (rows_ >= kMaxRows) {
                Report(ReorderMessage::Of(platform::Severity::Message,
                                          ReorderTextSource::Application, reordertext::kRowLimit,
                                          {std::to_string(rows_), selection.description}));
                return {rows_, ReorderEnding::RowLimit};
            }
        }
    } catch (const std::exception& failure) {
        ReportFailure(failure, item, vendor);
        return {rows_, ReorderEnding::Failed};
    }
    // Asked again because a cancel during the last item only ends its location loop, and with no
    // further record the test inside the loop is not reached.
    return {rows_, Cancelled() ? ReorderEnding::Cancelled : ReorderEnding::Completed};
}

// Item and vendor details are the same for every location, so they are taken once and the one row
// object is refilled for each location. Whatever a location does not overwrite carries over from
// the one before.
void ReorderCalculation::Walk::WalkLocations(const std::string& item) {
    BrowseLocations(item);
    ReorderRow row;
    TakeItem(row);
    TakeItemVendor(row);
    while (rows_ < kMaxRows && NextLocation(item, row.location)) {
        // Must come before CalculateReorder, which compares the available quantity set here with
        // the minimum.
        ReadLocationQuantities(row);
        if (CalculateReorder(row, false) != Outcome::Row) continue;
        row.included = true;
        ++rows_;
        if (callbacks_->row) callbacks_->row(row);
    }
}

// Works a grid row out again from current data. It returns false when no levels apply, the
// conversion is zero or a view fails; an order quantity of 0 still returns true.
bool ReorderCalculation::Walk::Recalculate(ReorderRow& row) {
    try {
        // Uses the vendor type stored in the row and not the option. If that record is gone, the
        // row keeps its former vendor, cost and conversion.
        if (ReadItemVendor(row.item, row.vendorType)) TakeItemVendor(row);
        ReadLocationQuantities(row);
        row.qtyToOrder = row.qtyOrdered = row.extended = Decimal();
        return CalculateReorder(row, true) == Outcome::Row;
    } catch (const std::exception& failure) {
        ReportFailure(failure, row.item, row.vendor);
        return false;
    }
}

void ReorderCalculation::Walk::ReportFailure(const std::exception& failure, const std::string& item,
                                             const std::string& vendor) const {
    // A view failure has already put the platform's own message on the error stack.
    const auto* platformError = dynamic_cast<const platform::PlatformError*>(&failure);
    // Other failures have left no message anywhere yet, so their text is reported first, followed
    // by the message naming the item and vendor.
    if (platformError == nullptr || platformError->Number() != platform::errors::kViewError)
        Report(ReorderMessage::Plain(failure.what()));
    Report(ReorderMessage::Of(platform::Severity::Error, ReorderTextSource::Screen,
                              reordertext::kLoadFailed, {item, vendor}));
}

void ReorderCalculation::Walk::BrowseItemVendors() {
    View& view = *v_.itemVendors;
    std::string filter = selection_->itemVendorClause;
    // The value -1 stands for each item's own vendor type. That cannot be put in this filter, so
    // Load compares the types record by record.
    if (options_.vendorType != -1)
        filter = Joined(filter, "(" + NameOf(view, icitmv::kVendorType) + "=" +
                                    std::to_string(options_.vendorType) + ")");
    view.SetOrder(2);
    view.RecordClear();
    // Put in after RecordClear, which would wipe it, and before Browse. It sets the vendor type
    // the browse starts from.
    PutKey(view, icitmv::kVendorType, std::int16_t{1});
    view.Browse(filter, true);
}

// Moves to the next item-vendor record whose item also passes the item filter, and leaves both
// views on matching records. Records of filtered items are passed over here, so they cause no
// progress call.
bool ReorderCalculation::Walk::NextItemVendor() {
    while (v_.itemVendors->Fetch()) {
        const Variant item = ValueOf(*v_.itemVendors, icitmv::kItem);
        PutKey(*v_.items, icitem::kItem, item);
        BrowseItems(TextClause(*v_.items, icitem::kItem, item.ToText()));
        if (v_.items->Fetch()) return true;
    }
    return false;
}

void ReorderCalculation::Walk::BrowseItems(const std::string& clause) {
    View& view = *v_.items;
    view.RecordClear();
    view.SetOrder(0);
    // A filter supplied by the selection replaces the default completely. It receives the clause
    // for the item and has to include it, along with any condition on inactive items.
    const std::string filter =
        selection_->itemFilter ? selection_->itemFilter(clause) : Joined("(INACTIVE=0)", clause);
    view.RecordClear();
    view.Browse(filter, true);
}

std::int16_t ReorderCalculation::Walk::VendorTypeToUse() {
    return qz::VendorTypeToUse(*v_.items, options_.vendorType);
}

// Reads by item and vendor type and leaves itemVendor on the record for TakeItemVendor. False
// means the item has no vendor of that type.
bool ReorderCalculation::Walk::ReadItemVendor(const std::string& item, std::int16_t vendorType) {
    View& view = *v_.itemVendor;
    view.SetOrder(0);
    view.RecordClear();
    PutKey(view, icitmv::kItem, item);
    PutKey(view, icitmv::kVendorType, vendorType);
    return view.Read();
}

void ReorderCalculation::Walk::BrowseLocations(const std::string& item) {
    // With all locations the browse runs over the location list and knows nothing of the item, so
    // NextLocation checks the item for each one. Otherwise it runs over the item's own location
    // records, and the filter does that work.
    View& view = options_.allLocations ? *v_.locations : *v_.itemLocations;
    std::string filter;
    if (options_.allLocations) {
        filter = "(" + NameOf(view, 16) + "=0) AND (" + NameOf(view, 40) + "=0)";
    } else {
        filter = TextClause(view, 1, item) + " AND (" + NameOf(view, 4) + "=1)";
    }
    filter = Joined(filter, selection_->locationClause);
    view.RecordClear();
    view.Browse(filter, true);
}

// Gives the next usable location; the text is meaningful only when the result is true. Cancelling
// looks the same as running out of locations, and Load tells the two apart afterwards.
bool ReorderCalculation::Walk::NextLocation(const std::string& item, std::string& location) {
    if (!options_.allLocations) {
        if (Cancelled() || !v_.itemLocations->Fetch()) return false;
        location = TextOf(*v_.itemLocations, 2);
        return true;
    }
    while (!Cancelled() && v_.locations->Fetch()) {
        location = TextOf(*v_.locations, 1);
        View& itemLocation = *v_.itemLocations;
        itemLocation.RecordClear();
        PutKey(itemLocation, 1, item);
        PutKey(itemLocation, 2, location);
        // A location without a record for this item still counts; only an existing record with 0
        // in field 4 rules it out. The other branch is stricter, as it needs a record with 1
        // there.
        if (!itemLocation.Read() || ValueOf(itemLocation, 4).ToInt32() != 0) return true;
    }
    return false;
}

void ReorderCalculation::Walk::ReadLocationQuantities(ReorderRow& row) {
    View& view = *v_.locationQuantities;
    view.RecordClear();
    PutKey(view, icloqt::kItem, row.item);
    PutKey(view, icloqt::kLocation, row.location);
    // Runs after both keys are in place and before any quantity is read.
    view.Process();
    const bool committed = options_.useCommittedQuantity;
    const Decimal basis = DecimalOf(view, committed ? icloqt::kCommitted : icloqt::kOnSalesOrder);
    const Decimal allBasis =
        DecimalOf(view, committed ? icloqt::kAllCommitted : icloqt::kAllOnSalesOrder);
    row.onHand = DecimalOf(view, icloqt::kOnHand);
    row.onPurchaseOrder = DecimalOf(view, icloqt::kOnOrder);
    row.onSalesOrder = DecimalOf(view, icloqt::kOnSalesOrder);
    row.committed = DecimalOf(view, icloqt::kCommitted);
    // The option chooses which demand is taken off. With 40 on hand, 10 on purchase order, 15 on
    // sales order and 12 committed, available is 38 by the committed quantity and 35 by sales
    // orders.
    row.available = row.onHand + row.onPurchaseOrder - basis;
    PutKey(view, icloqt::kAvailable, row.available);
    PutKey(view, icloqt::kAllAvailable,
           DecimalOf(view, icloqt::kAllOnHand) + DecimalOf(view, icloqt::kAllOnOrder) - allBasis);
}

// Leaves seasons on the record whose levels apply today, or returns false. When several seasons
// cover the day, the first one fetched is used.
bool ReorderCalculation::Walk::ReadLevels(const ReorderRow& row) {
    View& reorders = *v_.reorders;
    View& seasons = *v_.seasons;
    reorders.RecordClear();
    seasons.RecordClear();
    PutKey(reorders, 1, row.item);
    // The record of kind 2, read with no location, comes first and wins. The one of kind 1 for
    // this location is tried only when that is not found.
    PutKey(reorders, 3, std::int16_t{2});
    if (!reorders.Read()) {
        PutKey(reorders, 2, row.location);
        PutKey(reorders, 3, std::int16_t{1});
        if (!reorders.Read()) return false;
    }
    // Only the month and day of the run date count: 20240315 becomes 19000315, which lies in a
    // season from 19000301 to 19000630 whatever the year.
    const std::string day = std::to_string(RunDateFilterValue(options_.runDate));
    seasons.Browse(
        "(" + NameOf(seasons, 3) + "<=" + day + ") AND (" + NameOf(seasons, 8) + ">=" + day + ") ",
        true);
    return seasons.Fetch();
}

// An existing grid row is kept whatever its quantity; a new one is listed when it orders
// something or every item is to be listed.
ReorderCalculation::Walk::Outcome ReorderCalculation::Walk::CalculateReorder(ReorderRow& row,
                                                                             bool existing) {
    // Cleared before the first return, because the same row object comes back for each location
    // and would otherwise carry the last one's order along.
    row.qtyToOrder = row.qtyOrdered = row.extended = Decimal();
    if (!ReadLevels(row)) return Outcome::NoRow;
    View& seasons = *v_.seasons;
    row.minimum = DecimalOf(seasons, 4);
    row.maximum = DecimalOf(seasons, 5);
    row.reorderQuantity = DecimalOf(seasons, 6);
    // With minimum 20, maximum 100, available 15, conversion 12 and reorder quantity 36, the need
    // is 85, or 8 vendor units rounded up. The step is 36 / 12 = 3, so 9 are ordered. With
    // icVersion62A and a vendor minimum of 120, which is above 85, the order is 120 / 12 = 10.
    const std::optional<ReorderQuantity> quantity =
        CalculateReorderQuantity({row.minimum, row.maximum, row.reorderQuantity, row.available,
                                  row.conversion, row.vendorMinimum, options_.icVersion62A});
    // No quantity comes back when the conversion rounds to 0, which includes 0.5 because halves go
    // to the even number. The user gets a warning and the load goes on with the next location.
    if (!quantity) {
        Report(ReorderMessage::Of(platform::Severity::Warning, ReorderTextSource::Screen,
                                  reordertext::kZeroConversion,
                                  {row.formattedItem, row.vendor, row.location}));
        return Outcome::Skipped;
    }
    row.qtyToOrder = row.qtyOrdered = quantity->quantity;
    row.extended = Product(row.qtyToOrder, row.cost);
    const bool listed = existing || options_.includeItems || quantity->quantity.Sign() > 0;
    return listed ? Outcome::Row : Outcome::NoRow;
}

// The qz:: prefix is needed here and in the two similar members: the plain name would find the
// member itself and hide the free function.
void ReorderCalculation::Walk::TakeItem(ReorderRow& row) { qz::TakeItem(*v_.items, row); }

void ReorderCalculation::Walk::TakeItemVendor(ReorderRow& row) {
    qz::TakeItemVendor(*v_.itemVendor, options_.icVersion62A, row);
}

// The view must already stand on the item's record. The location, quantities and vendor fields of
// the row are left untouched.
void TakeItem(View& items, ReorderRow& row) {
    row.item = TextOf(items, icitem::kItem);
    row.formattedItem = TextOf(items, icitem::kFormatted);
    row.description = TextOf(items, icitem::kDescription);
    row.stockingUnit = TextOf(items, icitem::kStockingUnit);
}

void TakeItemVendor(View& itemVendor, bool icVersion62A, ReorderRow& row) {
    row.vendorType = ValueOf(itemVendor, icitmv::kVendorType).ToInt16();
    row.vendor = TextOf(itemVendor, icitmv::kVendor);
    row.vendorItem = TextOf(itemVendor, icitmv::kVendorItem);
    row.currency = TextOf(itemVendor, icitmv::kCurrency);
    row.cost = DecimalOf(itemVendor, icitmv::kCost);
    row.conversion = DecimalOf(itemVendor, icitmv::kConversion);
    row.vendorUnit = TextOf(itemVendor, icitmv::kUnit);
    // Without icVersion62A the field is not read at all, and the 0 put in its place switches off
    // the vendor minimum in the quantity calculation.
    row.vendorMinimum = icVersion62A ? DecimalOf(itemVendor, icitmv::kMinimum) : Decimal();
}

// Expects items to stand on the item in question when the option is -1; for any other option the
// view is not read.
std::int16_t VendorTypeToUse(View& items, std::int16_t optionVendorType) {
    if (optionVendorType != -1) return optionVendorType;
    return ValueOf(items, icitem::kVendorType).ToInt16();
}

ReorderCalculation::ReorderCalculation(ReorderViews views, ReorderOptions options)
    : views_(views), options_(options) {}

ReorderLoadResult ReorderCalculation::LoadReorderRows(const ReorderSelection& selection,
                                                      const ReorderCallbacks& callbacks) {
    // A new walk for each call starts the row count at 0, so the limit applies to each load
    // separately.
    Walk walk(views_, options_, callbacks.message);
    return walk.Load(selection, callbacks);
}

bool ReorderCalculation::CalculateRow(ReorderRow& row,
                                      const std::function<void(const ReorderMessage&)>& message) {
    Walk walk(views_, options_, message);
    return walk.Recalculate(row);
}

}  // namespace qz

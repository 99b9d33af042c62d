#include "screens/stockreorder/ReorderRowCheck.h"

#include <utility>
#include <vector>

#include "platform/store/View.h"
#include "support/GlobalsText.h"

namespace qz {

namespace {

using platform::Decimal;
using platform::Severity;
using platform::Variant;
using platform::store::View;

// Application texts of the cell checks.
constexpr int kMissing = 26222;        // (column)
constexpr int kDoesNotExist = 26223;   // (column, value)
constexpr int kNotItsVendor = 26224;   // (vendor column, vendor, item)
constexpr int kNotVendorItem = 26225;  // (vendor item column, vendor, item)
constexpr int kInactive = 26227;       // (column, value)
// Screen text: (column, value).
constexpr int kNotAQuantity = 1051;

namespace icitem {
constexpr int kItem = 1, kDescription = 3, kInactive = 5, kFormatted = 7, kStockingUnit = 11,
              kVendorType = 107;
}
namespace icitmv {
constexpr int kItem = 1, kVendorType = 2, kVendor = 3;
}
namespace apven {
constexpr int kVendor = 1, kActive = 4;
}

Variant ValueOf(View& view, int field) { return view.GetFields().ByNumber(field).Value(); }
std::string TextOf(View& view, int field) { return ValueOf(view, field).ToText(); }
void PutKey(View& view, int field, const std::string& value) {
    view.GetFields().ByNumber(field).PutWithoutVerification(Variant(value));
}
std::string Clause(View& view, int field, const std::string& value) {
    return "(" + view.GetFields().ByNumber(field).Name() + "=\"" +
           Globals::QuoteFilterValue(value) + "\")";
}

ReorderMessage Application(int text, std::vector<std::string> values) {
    return ReorderMessage::Of(Severity::Error, ReorderTextSource::Application, text,
                              std::move(values));
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

ReorderRowCheck::ReorderRowCheck(RowCheckViews views, RowCheckColumns columns,
                                 ReorderCalculation& calculation,
                                 std::function<std::string(const std::string&)> unformatItem)
    : views_(views),
      columns_(std::move(columns)),
      calculation_(calculation),
      unformatItem_(std::move(unformatItem)) {}

std::optional<ReorderMessage> ReorderRowCheck::Check(const TypedReorderRow& typed,
                                                     ReorderRow& row) {
    row = ReorderRow{};
    row.location = Trimmed(typed.location);
    row.requisition = Trimmed(typed.requisition);
    row.purchaseOrder = Trimmed(typed.purchaseOrder);
    if (auto refused = CheckItem(typed.item, row)) return refused;
    if (auto refused = CheckLocation(row)) return refused;
    if (auto refused = CheckVendor(Trimmed(typed.vendor), row)) return refused;
    if (auto refused = Calculate(row)) return refused;
    const std::string vendorItem = Trimmed(typed.vendorItem);
    if (!vendorItem.empty() && vendorItem != row.vendorItem)
        return Application(kNotVendorItem, {columns_.vendorItem, row.vendor, row.formattedItem});
    if (auto refused = TakeQuantity(typed, row)) return refused;
    row.included = typed.included && !row.Processed();
    return std::nullopt;
}

std::optional<ReorderMessage> ReorderRowCheck::CheckItem(const std::string& typed,
                                                         ReorderRow& row) {
    const std::string shown = Trimmed(typed);
    if (shown.empty()) return Application(kMissing, {columns_.item});
    View& items = *views_.items;
    items.SetOrder(0);
    items.RecordClear();
    PutKey(items, icitem::kItem, unformatItem_(shown));
    if (!items.Read()) return Application(kDoesNotExist, {columns_.item, shown});
    if (ValueOf(items, icitem::kInactive).ToInt32() != 0)
        return Application(kInactive, {columns_.item, shown});
    row.item = TextOf(items, icitem::kItem);
    row.formattedItem = TextOf(items, icitem::kFormatted);
    row.description = TextOf(items, icitem::kDescription);
    row.stockingUnit = TextOf(items, icitem::kStockingUnit);
    return std::nullopt;
}

// Where the company keeps items at every location, the location need only exist.
std::optional<ReorderMessage> ReorderRowCheck::CheckLocation(ReorderRow& row) {
    if (row.location.empty()) return Application(kMissing, {columns_.location});
    const bool everywhere = calculation_.Options().allLocations;
    View& view = everywhere ? *views_.locations : *views_.itemLocations;
    view.RecordClear();
    if (!everywhere) PutKey(view, 1, row.item);
    PutKey(view, everywhere ? 1 : 2, row.location);
    if (!view.Read()) return Application(kDoesNotExist, {columns_.location, row.location});
    return std::nullopt;
}

// A blank vendor takes the item's vendor of the vendor type in use, as a typed item does.
std::optional<ReorderMessage> ReorderRowCheck::CheckVendor(const std::string& vendor,
                                                           ReorderRow& row) {
    row.vendorType = VendorTypeToUse();
    if (vendor.empty()) return std::nullopt;
    View& itemVendors = *views_.itemVendors;
    itemVendors.SetOrder(0);
    itemVendors.RecordClear();
    itemVendors.Browse(Clause(itemVendors, icitmv::kItem, row.item) + " AND " +
                           Clause(itemVendors, icitmv::kVendor, vendor),
                       true);
    if (!itemVendors.Fetch())
        return Application(kNotItsVendor, {columns_.vendor, vendor, row.formattedItem});
    row.vendorType = ValueOf(itemVendors, icitmv::kVendorType).ToInt16();
    row.vendor = vendor;
    return CheckVendorRecord(row);
}

std::optional<ReorderMessage> ReorderRowCheck::CheckVendorRecord(ReorderRow& row) {
    View& vendors = *views_.vendors;
    vendors.RecordClear();
    PutKey(vendors, apven::kVendor, row.vendor);
    if (!vendors.Read()) return Application(kDoesNotExist, {columns_.vendor, row.vendor});
    if (ValueOf(vendors, apven::kActive).ToInt32() == 0)
        return Application(kInactive, {columns_.vendor, row.vendor});
    // A vendor on hold stays, as Load lists it: requisitions take it, purchase orders refuse it.
    return std::nullopt;
}

// The row's vendor data, location quantities and reorder levels come from the views.
std::optional<ReorderMessage> ReorderRowCheck::Calculate(ReorderRow& row) {
    std::optional<ReorderMessage> failure;
    const std::string typedVendor = row.vendor;
    calculation_.CalculateRow(row, [&](const ReorderMessage& message) {
        if (!failure && message.severity == Severity::Error) failure = message;
    });
    if (failure) return failure;
    if (row.vendor.empty()) return Application(kMissing, {columns_.vendor});
    if (typedVendor.empty()) return CheckVendorRecord(row);
    return std::nullopt;
}

// The quantity ordered is the one typed value kept; without one the calculated quantity holds.
std::optional<ReorderMessage> ReorderRowCheck::TakeQuantity(const TypedReorderRow& typed,
                                                            ReorderRow& row) {
    if (!typed.qtyOrdered) return std::nullopt;
    const std::string text = Trimmed(*typed.qtyOrdered);
    if (text.empty()) return std::nullopt;
    const std::optional<Decimal> quantity = Decimal::Parse(text);
    if (!quantity || quantity->Sign() < 0)
        return ReorderMessage::Of(Severity::Error, ReorderTextSource::Screen, kNotAQuantity,
                                  {columns_.qtyOrdered, text});
    row.qtyOrdered = *quantity;
    try {
        row.extended = row.qtyOrdered * row.cost;
    } catch (const std::exception&) {
        return ReorderMessage::Of(Severity::Error, ReorderTextSource::Screen, kNotAQuantity,
                                  {columns_.qtyOrdered, text});
    }
    return std::nullopt;
}

std::int16_t ReorderRowCheck::VendorTypeToUse() const {
    const std::int16_t chosen = calculation_.Options().vendorType;
    if (chosen != -1) return chosen;
    return ValueOf(*views_.items, icitem::kVendorType).ToInt16();
}

}  // namespace qz

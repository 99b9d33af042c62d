#include "screens/stockreorder/ReorderRowCheck.h"

#include <utility>
#include <vector>

#include "platform/os/TextCase.h"
#include "platform/store/View.h"

namespace qz {

namespace {

using platform::Decimal;
using platform::Severity;
using platform::Variant;
using platform::store::View;

constexpr int kDoesNotExist = 26223;  // application text (column, value)
constexpr int kNotAQuantity = 1051;   // screen text (column, value)

namespace icitmv {
constexpr int kVendorType = 2;
}
namespace iciloc {
constexpr int kItem = 1, kLocation = 2;
}
namespace icloc {
constexpr int kLocation = 1;
}

Variant ValueOf(View& view, int field) { return view.GetFields().ByNumber(field).Value(); }
void PutKey(View& view, int field, const std::string& value) {
    view.GetFields().ByNumber(field).PutWithoutVerification(Variant(value));
}

std::string Trimmed(const std::string& text) { return std::string(platform::os::TrimBlanks(text)); }

}  // namespace

ReorderRowCheck::ReorderRowCheck(CellCheckViews views, CellCheckNames names,
                                 ReorderCalculation& calculation,
                                 std::function<std::string(const std::string&)> unformatItem)
    : views_(views),
      names_(names),
      calculation_(calculation),
      unformatItem_(std::move(unformatItem)),
      checks_(views, std::move(names), calculation.Options().icVersion62A, VendorOnHold::Kept, {}) {
}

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
    if (auto refused = CheckVendorItem(Trimmed(typed.vendorItem), row)) return refused;
    if (auto refused = TakeQuantity(typed, row)) return refused;
    row.included = typed.included && !row.Processed();
    return std::nullopt;
}

// Every check that fails keeps its refusal.
std::optional<ReorderMessage> ReorderRowCheck::Outcome(bool passed) const {
    if (passed) return std::nullopt;
    return checks_.Refusal();
}

std::optional<ReorderMessage> ReorderRowCheck::CheckItem(const std::string& typed,
                                                         ReorderRow& row) {
    const std::string shown = Trimmed(typed);
    if (auto refused = Outcome(checks_.ValidateItem(unformatItem_(shown), shown))) return refused;
    TakeItem(*views_.items, row);
    return std::nullopt;
}

// The location as stored, where the item is stocked.
std::optional<ReorderMessage> ReorderRowCheck::CheckLocation(ReorderRow& row) {
    if (auto refused = Outcome(checks_.ValidateLocation(row.location))) return refused;
    row.location = ValueOf(*views_.locations, icloc::kLocation).ToText();
    return CheckStocked(row);
}

// A workbook row stands where Load would list it: where the company keeps items at every
// location, any location; otherwise one where the item is stocked.
std::optional<ReorderMessage> ReorderRowCheck::CheckStocked(const ReorderRow& row) {
    if (calculation_.Options().allLocations) return std::nullopt;
    View& itemLocations = *views_.itemLocations;
    itemLocations.RecordClear();
    PutKey(itemLocations, iciloc::kItem, row.item);
    PutKey(itemLocations, iciloc::kLocation, row.location);
    if (itemLocations.Read()) return std::nullopt;
    return ReorderMessage::Of(Severity::Error, ReorderTextSource::Application, kDoesNotExist,
                              {names_.location, row.location});
}

// A typed vendor must be one of the item's; its item-vendor record gives the vendor type. A
// blank vendor takes the item's vendor of the vendor type in use (checked once calculated).
std::optional<ReorderMessage> ReorderRowCheck::CheckVendor(const std::string& vendor,
                                                           ReorderRow& row) {
    row.vendorType = VendorTypeToUse(*views_.items, calculation_.Options().vendorType);
    if (vendor.empty()) return std::nullopt;
    if (auto refused = Outcome(checks_.ValidateVendor(vendor, row))) return refused;
    row.vendorType = ValueOf(*views_.itemVendors, icitmv::kVendorType).ToInt16();
    row.vendor = vendor;
    return std::nullopt;
}

// The row's vendor data, location quantities and reorder levels come from the views.
std::optional<ReorderMessage> ReorderRowCheck::Calculate(ReorderRow& row) {
    std::optional<ReorderMessage> failure;
    const bool vendorTyped = !row.vendor.empty();
    calculation_.CalculateRow(row, [&](const ReorderMessage& message) {
        if (!failure && message.severity == Severity::Error) failure = message;
    });
    if (failure) return failure;
    if (vendorTyped) return std::nullopt;
    return Outcome(checks_.ValidateVendor(row.vendor, row));
}

// A vendor item other than the one calculated changes it as a typed cell does.
std::optional<ReorderMessage> ReorderRowCheck::CheckVendorItem(const std::string& typed,
                                                               ReorderRow& row) {
    if (typed.empty() || platform::os::EqualsNoCase(typed, row.vendorItem)) return std::nullopt;
    return Outcome(checks_.ChangeVendorItem(typed, row));
}

// The quantity ordered is the one typed value kept; without one the calculated quantity holds.
std::optional<ReorderMessage> ReorderRowCheck::TakeQuantity(const TypedReorderRow& typed,
                                                            ReorderRow& row) {
    if (!typed.qtyOrdered) return std::nullopt;
    const std::string text = Trimmed(*typed.qtyOrdered);
    if (text.empty()) return std::nullopt;
    const ReorderMessage notAQuantity = ReorderMessage::Of(
        Severity::Error, ReorderTextSource::Screen, kNotAQuantity, {names_.qtyOrdered, text});
    const std::optional<Decimal> quantity = Decimal::Parse(text);
    if (!quantity || quantity->Sign() < 0) return notAQuantity;
    row.qtyOrdered = *quantity;
    try {
        row.extended = row.qtyOrdered * row.cost;
    } catch (const std::exception&) {
        return notAQuantity;
    }
    return std::nullopt;
}

}  // namespace qz

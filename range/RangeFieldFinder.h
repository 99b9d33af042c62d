#pragma once

#include <string>
#include <vector>

#include "platform/base/Variant.h"

namespace platform::ui {
class AccpacFieldEditControl;
}

namespace qz {

class RangeField;
class RangeContext;

// The finder table: one finder record per view (a single-quoted JSON text), fitted to the
// company (multicurrency, national accounts, optional fields, PM, IC) and to the screen before
// it is applied to a From or To control. A view without a record gets no finder.
namespace RangeFieldFinder {

// Applies the record of the range field's view and order to the control's finder; returns the
// record applied, or "" after switching the control's finder button off.
std::string SetupFinder(const RangeContext& cx, platform::ui::AccpacFieldEditControl& afec,
                        RangeField& rangeField);
// An empty value stays empty, a list becomes its numbers, anything else one number.
std::vector<int> ToFieldIDs(const platform::Variant& value);
// Whether the range field's ledger works with several currencies; false when the company
// cannot be read.
bool IsMultiCurrency(const RangeContext& cx, const RangeField& rangeField);
void SetOptionalFieldFinderInfo(const RangeContext& cx, platform::ui::AccpacFieldEditControl& afec,
                                const RangeField& rangeField);
// The stored record of a view id (exact), "" when the table has none.
std::string FinderRecord(const std::string& viewId);
// Every view id the table holds a record for (FinderRecord answers one), in table order.
std::vector<std::string> FinderViews();

}  // namespace RangeFieldFinder
}  // namespace qz

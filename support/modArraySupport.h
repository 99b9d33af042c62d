#pragma once

#include <vector>

#include "platform/base/Variant.h"

namespace platform::ui {
class MessageBoxService;
}

// General routines that test, copy, reshape and reset arrays held in Variants. The platform's
// arrays hold general values, are always resizable, and an array without elements counts as
// one without bounds. A two-dimensional array is an array of rows: every row an array with the
// same bounds (the first index picks the row, the second the element within it).
// Routines that answer true/false answer false and change nothing when an argument fails a
// check. Kind codes: 0 empty, 1 null, 2 16-bit, 3 32-bit, 5 double, 6 currency, 7 date, 8 text,
// 9 object, 11 boolean, 12 general value, 14 decimal, 17 byte, 20 64-bit, 8192 + code: array.
namespace qz::modArraySupport {

int DimensionCount(const platform::Variant& value);
bool IsAllocatedArray(const platform::Variant& value);
bool IsEmptyArray(const platform::Variant& value);
bool IsResizableArray(const platform::Variant& value);
// Upper minus lower bound plus 1 of that dimension (from 1); 0 outside.
int ElementCount(const platform::Variant& array, int dimension);
// -1 for no array, 12 for an array without elements, else the kind of its first element
// (9 object, 8192 array, 12 empty). A table's first row without index 1 raises 9.
int ElementTypeOf(const platform::Variant& value);
// The kind code of one value (arrays: 8192 + 12, byte lists: 8192 + 17).
int KindOf(const platform::Variant& value);
bool IsNumericKind(const platform::Variant& value);
bool AcceptsType(const platform::Variant& destination, const platform::Variant& source);

void ResetToDefault(platform::Variant& variable);
bool ResetElements(const platform::Variant& array);
bool HoldsOnlyDefaults(const platform::Variant& array);
bool HoldsOnlyNumbers(const platform::Variant& array, bool acceptNumericTexts);
bool HoldsOnlyObjects(const platform::Variant& array, bool acceptNone);
bool HoldsOneType(const platform::Variant& array);
bool HoldsOnlyNumericValues(const platform::Variant& array);
int FirstNonEmptyIndex(const platform::Variant& array);
bool PushEmptyStringsBack(const platform::Variant& array);

bool ElementwiseCompare(const platform::Variant& first, const platform::Variant& second,
                        platform::Variant& result, bool caseInsensitive);
bool AppendArray(platform::Variant& result, const platform::Variant& toAppend, bool skipKindCheck);
bool CopyIntoArray(platform::Variant& destination, const platform::Variant& source,
                   bool skipKindCheck);
bool CopyRangeIntoArray(const platform::Variant& source, platform::Variant& result, int first,
                        int last, int destination);
bool CollectObjects(const platform::Variant& source, platform::Variant& result, bool quiet,
                    platform::ui::MessageBoxService* alerts = nullptr);
bool RemoveElementAt(const platform::Variant& array, int index, bool shrink);
bool InsertElementAt(const platform::Variant& array, int index, const platform::Variant& value);
bool ReverseArrayInPlace(const platform::Variant& array, bool quiet,
                         platform::ui::MessageBoxService* alerts = nullptr);
bool ReverseObjectArray(const platform::Variant& array, bool quiet,
                        platform::ui::MessageBoxService* alerts = nullptr);
bool ReleaseObjects(const platform::Variant& array);
bool RebaseArray(const platform::Variant& array, int newLowerBound, int newUpperBound);
// True / false, or null when the value is no one-dimensional array or its first element is
// empty, null, an object or an array. Neighbours compare as modQSortInPlace::CompareValues does.
platform::Variant IsInOrder(const platform::Variant& array, bool descending);

bool TransposeInto(const platform::Variant& input, platform::Variant& output);
bool StackVectors(platform::Variant& result, const std::vector<platform::Variant>& vectors);
// New tables, or null when the arguments do not fit.
platform::Variant AppendRows(const platform::Variant& first, const platform::Variant& second);
platform::Variant GrowDimension(const platform::Variant& array, int whichDimension, int extra,
                                const platform::Variant& fill);
// A row or column below the lower bound raises 9; above the upper bound answers null.
platform::Variant SwapRows(const platform::Variant& array, int rowA, int rowB);
platform::Variant SwapColumns(const platform::Variant& array, int columnA, int columnB);
bool ColumnOf(const platform::Variant& array, platform::Variant& result, int column);
bool RowOf(const platform::Variant& array, platform::Variant& result, int row);

}  // namespace qz::modArraySupport

#pragma once

#include "platform/base/Variant.h"

namespace platform::ui {
class MessageBoxService;
}

// In-place quicksort of one-dimensional arrays, with the value comparison it uses. Arrays are
// shared through the Variant that holds them, so the routines change the caller's array.
// Refusals show an English message box with an OK button on alerts unless noAlerts is true
// (a null alerts service shows nothing) and answer false.
namespace qz::modQSortInPlace {

// -1, 0 or 1 as a comes before, equals or comes after b: two numeric values (or two texts that
// read as numbers; empty reads as 0) by value, anything else as text, compareMode 0 by
// character codes, any other mode without regard to case. An array or object raises 13.
int CompareValues(const platform::Variant& a, const platform::Variant& b, int compareMode);

// Sorts the elements LB to UB (-1: the array's own bound) ascending, or reversed when
// descending. True when sorted; false when the input is refused. A comparison failure raises.
bool QSortInPlace(const platform::Variant& InputArray, int LB = -1, int UB = -1,
                  bool descending = false, int compareMode = 1, bool noAlerts = false,
                  platform::ui::MessageBoxService* alerts = nullptr);

// Reverses the elements LB to UB (-1: the array's own bound); the others stay in place.
bool ReverseRangeInPlace(const platform::Variant& InputArray, int LB = -1, int UB = -1,
                         bool noAlerts = false, platform::ui::MessageBoxService* alerts = nullptr);
bool ReverseArrayInPlace(const platform::Variant& InputArray, bool noAlerts = false,
                         platform::ui::MessageBoxService* alerts = nullptr);

// As modArraySupport::DimensionCount: 0 for no array or an array without elements.
int DimensionCount(const platform::Variant& value);
// Neither an array nor an object (empty, null and error values count as simple).
bool IsSimpleDataType(const platform::Variant& value);
// A simple value of a numeric kind: integers, floating, currency, decimal, date, time, boolean.
bool IsSimpleNumericType(const platform::Variant& value);
bool IsArrayAllocated(const platform::Variant& value);

}  // namespace qz::modQSortInPlace

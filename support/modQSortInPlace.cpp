#include "support/modQSortInPlace.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "platform/base/DateTime.h"
#include "platform/base/Decimal.h"
#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "support/ArrayHelpers.h"
#include "support/modArraySupport.h"

namespace qz::modQSortInPlace {
namespace {

using platform::Variant;
using platform::VariantArray;
using platform::VariantType;

double NumberOf(const Variant& value) {
    switch (value.Type()) {
        case VariantType::kDate:
            return value.ToDate() == platform::kBlankDate
                       ? 0.0
                       : static_cast<double>(platform::DateToSerial(value.ToDate()));
        case VariantType::kDouble:
            return value.ToDouble();
        default:
            return value.ToDecimal().ToDouble();
    }
}

// The value as a number when it is one or reads as one under the user's settings.
std::optional<double> ReadAsNumber(const Variant& value) {
    if (IsSimpleNumericType(value)) return NumberOf(value);
    if (value.IsEmpty()) return 0.0;
    if (value.Type() != VariantType::kText) return std::nullopt;
    auto number = platform::Decimal::Parse(value.ToText());
    if (!number) return std::nullopt;
    return number->ToDouble();
}

int CompareTexts(const std::string& a, const std::string& b, int compareMode) {
    if (compareMode != 0) return platform::CompareNoCase(a, b);
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string TextOf(const Variant& value) { return value.IsNull() ? std::string() : value.ToText(); }

void SortRange(VariantArray& array, int lb, int ub, int compareMode) {
    auto at = [&array](int i) -> Variant& {
        return array.items[static_cast<std::size_t>(i - array.lowerBound)];
    };
    int low = lb;
    int high = ub;
    int middle = (lb + ub) / 2 + (lb == 0 ? 1 : 0);
    Variant pivot = at(middle);
    while (low <= high) {
        while (CompareValues(at(low), pivot, compareMode) == -1 && low < ub) ++low;
        while (CompareValues(pivot, at(high), compareMode) == -1 && high > lb) --high;
        if (low <= high) {
            std::swap(at(low), at(high));
            ++low;
            --high;
        }
    }
    if (lb < high) SortRange(array, lb, high, compareMode);
    if (low < ub) SortRange(array, low, ub, compareMode);
}

// The bound checks shared by the sort; answers an empty text when the range is acceptable.
std::string RangeProblem(const VariantArray& array, int lb, int ub) {
    if (lb < array.lowerBound)
        return "The LB lower bound parameter is less than the LBound of the InputArray";
    if (lb > array.UpperBound())
        return "The LB lower bound parameter is greater than the UBound of the InputArray";
    if (ub < lb)
        return "The LB lower bound parameter is greater than the UB upper bound parameter.";
    if (ub > array.UpperBound())
        return "The UB upper bound parameter is greater than the upper bound of the InputArray.";
    if (ub < array.lowerBound)
        return "The UB upper bound parameter is less than the lower bound of the InputArray.";
    return {};
}

}  // namespace

int CompareValues(const Variant& a, const Variant& b, int compareMode) {
    if (a.IsArray() || a.IsObject() || b.IsArray() || b.IsObject()) {
        throw platform::PlatformError(platform::errors::kTypeMismatch, "modQSortInPlace",
                                      "Type mismatch");
    }
    if (IsSimpleNumericType(a) && IsSimpleNumericType(b)) {
        double x = NumberOf(a);
        double y = NumberOf(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    auto x = ReadAsNumber(a);
    auto y = ReadAsNumber(b);
    if (x && y) return *x < *y ? -1 : (*x > *y ? 1 : 0);
    return CompareTexts(TextOf(a), TextOf(b), compareMode);
}

bool QSortInPlace(const Variant& InputArray, int LB, int UB, bool descending, int compareMode,
                  bool noAlerts, platform::ui::MessageBoxService* alerts) {
    if (!InputArray.IsArray())
        return ArrayHelpers::Alert(noAlerts, alerts, "The InputArray parameter is not an array.");
    VariantArray& array = *InputArray.ToArray();
    if (LB < 0) LB = array.lowerBound;
    if (UB < 0) UB = array.UpperBound();
    if (array.items.empty())
        return ArrayHelpers::Alert(noAlerts, alerts,
                                   "The InputArray is an empty, unallocated array.");
    if (DimensionCount(InputArray) > 1) {
        return ArrayHelpers::Alert(noAlerts, alerts,
                                   "The InputArray is multi-dimensional.QSortInPlace works only on "
                                   "single-dimensional arrays.");
    }
    if (!noAlerts && !IsSimpleDataType(array.items.front())) {
        return ArrayHelpers::Alert(noAlerts, alerts,
                                   "InputArray is not an array of simple data types.");
    }
    std::string problem = RangeProblem(array, LB, UB);
    if (!problem.empty()) return ArrayHelpers::Alert(noAlerts, alerts, problem);
    if (LB == UB) return true;
    SortRange(array, LB, UB, compareMode == 0 ? 0 : 1);
    if (descending) ReverseRangeInPlace(InputArray, LB, UB, false, alerts);
    return true;
}

bool ReverseRangeInPlace(const Variant& InputArray, int LB, int UB, bool noAlerts,
                         platform::ui::MessageBoxService* alerts) {
    if (!InputArray.IsArray())
        return ArrayHelpers::Alert(noAlerts, alerts, "The InputArray parameter is not an array.");
    VariantArray& array = *InputArray.ToArray();
    if (array.items.empty())
        return ArrayHelpers::Alert(noAlerts, alerts,
                                   "The input array is an empty, unallocated array.");
    if (DimensionCount(InputArray) > 1) {
        return ArrayHelpers::Alert(noAlerts, alerts, "The input array must be one-dimensional.");
    }
    if (!noAlerts && !IsSimpleDataType(array.items.front())) {
        return ArrayHelpers::Alert(
            noAlerts, alerts,
            "The input array contains arrays, objects, or other complex data types.\r\n"
            "ReverseArrayInPlace can reverse only arrays of simple data types.");
    }
    if (LB < 0) LB = array.lowerBound;
    if (UB < 0) UB = array.UpperBound();
    if (LB < array.lowerBound || UB > array.UpperBound() || LB > UB) return false;
    auto first = array.items.begin() + (LB - array.lowerBound);
    auto last = array.items.begin() + (UB - array.lowerBound) + 1;
    std::reverse(first, last);
    return true;
}

bool ReverseArrayInPlace(const Variant& InputArray, bool noAlerts,
                         platform::ui::MessageBoxService* alerts) {
    return ReverseRangeInPlace(InputArray, -1, -1, noAlerts, alerts);
}

int DimensionCount(const Variant& value) { return modArraySupport::DimensionCount(value); }

bool IsSimpleDataType(const Variant& value) {
    return !value.IsArray() && !value.IsObject() && value.Type() != VariantType::kBytes;
}

bool IsSimpleNumericType(const Variant& value) {
    switch (value.Type()) {
        case VariantType::kBool:
        case VariantType::kInt16:
        case VariantType::kInt32:
        case VariantType::kInt64:
        case VariantType::kDouble:
        case VariantType::kDecimal:
        case VariantType::kCurrency:
        case VariantType::kDate:
        case VariantType::kTime:
            return true;
        default:
            return false;
    }
}

bool IsArrayAllocated(const Variant& value) {
    return value.IsArray() && !value.ToArray()->items.empty();
}

}  // namespace qz::modQSortInPlace

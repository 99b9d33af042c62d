/*
 * Inspects, compares and edits arrays held in Variants. Most checks rest on KindOf, which turns a
 * value's type into a number, and on DimensionCount, which treats nested arrays as a table when
 * their rows have the same shape. AppendArray and CopyIntoArray ask MayStore before they change
 * anything. Functions that edit an array taken by const reference reach it through ArrayOf, so the
 * caller's array changes in place. Refusals come back as false, -1, 0 or Null, while the reversal
 * routines and CollectObjects hand a message to Alert.
 */
#include "support/modArraySupport.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "platform/base/PlatformError.h"
#include "platform/ui/MessageBoxService.h"
#include "support/ArrayHelpers.h"
#include "support/modQSortInPlace.h"

namespace qz::modArraySupport {
namespace {

using platform::Variant;
using platform::VariantArray;
using platform::VariantType;
using namespace qz::ArrayHelpers;

constexpr int kGeneral = 12;
constexpr int kObjectKind = 9;

// Among the codes KindOf gives, these are the integers, Double, Currency and Decimal; dates (7)
// and Booleans (11) do not count as numeric.
bool IsNumericCode(int code) { return (code >= 2 && code <= 6) || code == 14 || code == 20; }

bool IsEmptyText(const Variant& v) {
    return v.IsEmpty() || (v.Type() == VariantType::kText && v.ToText().empty());
}

// Takes codes from KindOf or ElementTypeOf. A destination accepts its own kind and the sources
// listed for it, so the order matters: Int32 (3) takes Int16 (2), but Int16 does not take Int32.
bool Accepts(int destination, int source) {
    if (destination == source || destination == kGeneral) return true;
    switch (destination) {
        case 0:
            return source == kGeneral;
        case 3:
            return source == 2;
        case 4:
            return source == 2 || source == 3;
        case 5:
        case 6:
        case 14:
            return source >= 2 && source <= 5;
        case 7:
            return source >= 3 && source <= 5;
        case 11:
            return source == 2;
        default:
            return false;
    }
}

// Calls check on every element, rows of a table included; stops at the first false.
template <typename Check>
bool AllElements(const Variant& array, Check&& check) {
    // A table is walked by recursion down to its single elements. Rows of uneven length make no
    // table, so there check receives the rows themselves. The callers make sure that array is an
    // array, because ArrayOf is dereferenced without a test.
    if (DimensionCount(array) >= 2) {
        for (const Variant& row : ArrayOf(array)->items) {
            if (!AllElements(row, check)) return false;
        }
        return true;
    }
    for (const Variant& element : ArrayOf(array)->items) {
        if (!check(element)) return false;
    }
    return true;
}

// The checks AppendArray and CopyIntoArray share.
bool MayStore(const Variant& destination, const Variant& source, bool skipKindCheck) {
    if (!destination.IsArray() || !source.IsArray()) return false;
    if (DimensionCount(destination) > 1 || DimensionCount(source) > 1) return false;
    // A destination without elements has the kind kGeneral and so accepts the elements of whatever
    // source comes.
    if (!skipKindCheck && !AcceptsType(destination, source)) return false;
    // This rule holds even when the kind check is skipped: an array of objects takes only objects,
    // those that refer to nothing included.
    if (ElementTypeOf(destination) != kObjectKind) return true;
    const auto& items = ArrayOf(source)->items;
    return std::all_of(items.begin(), items.end(), [](const Variant& v) { return v.IsObject(); });
}

// The refusals of the reversal routines; an empty text when the array may be reversed.
std::string ReverseProblem(const Variant& array) {
    if (!array.IsArray()) return "The InputArray parameter is not an array.";
    if (!IsAllocatedArray(array)) return "The input array is an empty, unallocated array.";
    if (DimensionCount(array) > 1) {
        return std::string(
                   "The input array is multi-dimensional. ReverseArrayInPlace works only ") +
               "on single-dimensional arrays.";
    }
    return {};
}

// Gives the first obstacle as a message, or an empty text when CollectObjects may go on. Elements
// are numbered from lowerBound, so the third one of an array starting at 1 is "Element 3". An
// object element that refers to nothing passes here and is filtered out later.
std::string CollectProblem(const Variant& source, const Variant& result) {
    if (!source.IsArray()) return "SourceArray is not an array.";
    if (!IsAllocatedArray(source)) return "SourceArray is an unallocated array.";
    if (DimensionCount(source) > 1)
        return "SourceArray is a multi-dimensional array. This is not allowed.";
    if (!result.IsArray()) return "ResultArray is not an array.";
    const VariantArray& items = *ArrayOf(source);
    for (std::size_t i = 0; i < items.items.size(); ++i) {
        if (!items.items[i].IsObject()) {
            return "Element " + std::to_string(items.lowerBound + static_cast<int>(i)) +
                   " of SourceArray is not an object.";
        }
    }
    return {};
}

}  // namespace

// Dates and times share 7. Bytes and arrays add 8192 to an element code, giving 8209 and 8204, so
// they match no single value's code.
int KindOf(const Variant& value) {
    switch (value.Type()) {
        case VariantType::kEmpty:
            return 0;
        case VariantType::kNull:
            return 1;
        case VariantType::kInt16:
            return 2;
        case VariantType::kInt32:
            return 3;
        case VariantType::kDouble:
            return 5;
        case VariantType::kCurrency:
            return 6;
        case VariantType::kDate:
        case VariantType::kTime:
            return 7;
        case VariantType::kText:
            return 8;
        case VariantType::kObject:
            return kObjectKind;
        case VariantType::kBool:
            return 11;
        case VariantType::kDecimal:
            return 14;
        case VariantType::kInt64:
            return 20;
        case VariantType::kBytes:
            return 8192 + 17;
        case VariantType::kArray:
            return 8192 + kGeneral;
    }
    return kGeneral;
}

// Adds a level when the rows agree with the first one in size and lower bound, then goes on into
// the first row. Two rows of three numbers give 2; rows of three and two numbers give 1. A
// non-array or an array without elements gives 0, so callers that test for 1 may use items.front()
// without a further check.
int DimensionCount(const Variant& value) {
    if (!IsAllocatedArray(value)) return 0;
    const auto& items = ArrayOf(value)->items;
    if (!IsAllocatedArray(items.front())) return 1;
    const VariantArray& first = *ArrayOf(items.front());
    for (const Variant& row : items) {
        const VariantArray* r = ArrayOf(row);
        if (r == nullptr || r->lowerBound != first.lowerBound ||
            r->items.size() != first.items.size())
            return 1;
    }
    return 1 + DimensionCount(items.front());
}

bool IsAllocatedArray(const Variant& value) {
    return value.IsArray() && !ArrayOf(value)->items.empty();
}

bool IsEmptyArray(const Variant& value) { return !IsAllocatedArray(value); }

bool IsResizableArray(const Variant& value) { return value.IsArray(); }

// Goes down through the first element of each level: for 3 rows of 4, dimension 1 gives 3 and
// dimension 2 gives 4. A dimension below 1 or beyond the last gives 0.
int ElementCount(const Variant& array, int dimension) {
    if (dimension < 1 || dimension > DimensionCount(array)) return 0;
    const Variant* level = &array;
    for (int d = 1; d < dimension; ++d) level = &ArrayOf(*level)->items.front();
    return static_cast<int>(ArrayOf(*level)->items.size());
}

// One element speaks for the whole array, so a mixed list answers with that element's kind. A
// value that is no array gives -1.
int ElementTypeOf(const Variant& value) {
    if (!value.IsArray()) return -1;
    if (!IsAllocatedArray(value)) return kGeneral;
    const Variant* first = &ArrayOf(value)->items.front();
    if (DimensionCount(value) >= 2) first = &ElementAt(*ArrayOf(*first), 1);
    if (first->IsObject()) return kObjectKind;
    if (first->IsArray()) return 8192;
    // An Empty element says nothing about what the array is meant to hold, so the answer is
    // kGeneral and not KindOf's 0.
    if (first->IsEmpty()) return kGeneral;
    return KindOf(*first);
}

// For an array only the first element is looked at, so 3 followed by "x" still passes;
// HoldsOnlyNumbers looks at the others too.
bool IsNumericKind(const Variant& value) {
    if (!value.IsArray()) return IsNumericCode(KindOf(value));
    if (DimensionCount(value) != 1) return false;
    return IsNumericCode(KindOf(ArrayOf(value)->items.front()));
}

bool AcceptsType(const Variant& destination, const Variant& source) {
    if (destination.IsArray() != source.IsArray()) return false;
    if (destination.IsArray()) return Accepts(ElementTypeOf(destination), ElementTypeOf(source));
    return Accepts(KindOf(destination), KindOf(source));
}

// The type survives where it has a blank value: an Int32 of 7 becomes an Int32 of 0, and a date
// becomes kBlankDate. Null and Empty both end as Empty.
void ResetToDefault(Variant& variable) {
    switch (variable.Type()) {
        case VariantType::kObject:
            variable = NoObject();
            return;
        case VariantType::kArray:
            variable = Variant::NewArray(0, 0);
            return;
        case VariantType::kInt16:
            variable = Variant(std::int16_t{0});
            return;
        case VariantType::kInt32:
            variable = Variant(std::int32_t{0});
            return;
        case VariantType::kInt64:
            variable = Variant(std::int64_t{0});
            return;
        case VariantType::kDouble:
            variable = Variant(0.0);
            return;
        case VariantType::kDecimal:
            variable = Variant(platform::Decimal());
            return;
        case VariantType::kCurrency:
            variable = Variant(platform::Currency());
            return;
        case VariantType::kDate:
            variable = Variant::FromDate(platform::kBlankDate);
            return;
        case VariantType::kTime:
            variable = Variant::FromTime(0);
            return;
        case VariantType::kText:
            variable = Variant(std::string());
            return;
        case VariantType::kBool:
            variable = Variant(false);
            return;
        case VariantType::kBytes:
            variable = Variant(platform::Bytes());
            return;
        default:
            variable = Variant();
            return;
    }
}

bool ResetElements(const Variant& array) {
    if (DimensionCount(array) != 1) return false;
    for (Variant& element : ArrayOf(array)->items) ResetToDefault(element);
    return true;
}

bool HoldsOnlyDefaults(const Variant& array) {
    if (!array.IsArray()) return false;
    if (!IsAllocatedArray(array)) return true;
    return AllElements(array, [](const Variant& e) {
        if (e.IsObject()) return e.ToObject() == nullptr;
        if (e.IsEmpty()) return true;
        // Nested arrays and Null are ruled out before ToText, so no conversion is asked of them.
        return !e.IsArray() && !e.IsNull() && e.ToText().empty();
    });
}

// Empty elements pass. A table fails, because its rows are arrays and their code is not numeric.
bool HoldsOnlyNumbers(const Variant& array, bool acceptNumericTexts) {
    if (DimensionCount(array) < 1) return false;
    const auto& items = ArrayOf(array)->items;
    return std::all_of(items.begin(), items.end(), [acceptNumericTexts](const Variant& e) {
        if (e.IsEmpty() || IsNumericCode(KindOf(e))) return true;
        return acceptNumericTexts && e.Type() == VariantType::kText &&
               platform::Decimal::Parse(e.ToText()).has_value();
    });
}

// acceptNone decides whether an object element that refers to nothing passes. An array without
// elements gives false.
bool HoldsOnlyObjects(const Variant& array, bool acceptNone) {
    if (DimensionCount(array) != 1) return false;
    const auto& items = ArrayOf(array)->items;
    return std::all_of(items.begin(), items.end(), [acceptNone](const Variant& e) {
        return e.IsObject() && (acceptNone || e.ToObject() != nullptr);
    });
}

bool HoldsOneType(const Variant& array) {
    if (DimensionCount(array) != 1) return false;
    const auto& items = ArrayOf(array)->items;
    // The first element sets the kind: Int32, Empty, Int32 passes, while Int32 followed by Double
    // does not.
    int kind = KindOf(items.front());
    return std::all_of(items.begin(), items.end(), [kind](const Variant& e) {
        return e.IsEmpty() || (e.IsObject() && e.ToObject() == nullptr) || KindOf(e) == kind;
    });
}

// Elements of a table are checked one by one; in an array of uneven rows, IsNumericKind judges a
// row by its first element.
bool HoldsOnlyNumericValues(const Variant& array) {
    if (!IsAllocatedArray(array)) return false;
    return AllElements(
        array, [](const Variant& e) { return !e.IsObject() && (e.IsEmpty() || IsNumericKind(e)); });
}

// The answer counts from lowerBound: "", Empty, "x" in an array starting at 1 gives 3. A number 0
// is content, not empty.
int FirstNonEmptyIndex(const Variant& array) {
    if (DimensionCount(array) != 1) return -1;
    const VariantArray& a = *ArrayOf(array);
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        if (!IsEmptyText(a.items[i])) return a.lowerBound + static_cast<int>(i);
    }
    return -1;
}

bool PushEmptyStringsBack(const Variant& array) {
    if (DimensionCount(array) != 1) return false;
    auto& items = ArrayOf(array)->items;
    // The partition is stable, so both groups keep their order: "", "a", Empty, "b" becomes "a",
    // "b", "", Empty.
    std::stable_partition(items.begin(), items.end(),
                          [](const Variant& e) { return !IsEmptyText(e); });
    return true;
}

bool ElementwiseCompare(const Variant& first, const Variant& second, Variant& result,
                        bool caseInsensitive) {
    if (DimensionCount(first) != 1 || DimensionCount(second) != 1) return false;
    const VariantArray& a = *ArrayOf(first);
    const VariantArray& b = *ArrayOf(second);
    if (a.lowerBound != b.lowerBound || a.items.size() != b.items.size()) return false;
    // Objects, arrays and bytes are refused before the first comparison.
    auto complex = [](const Variant& v) {
        return v.IsObject() || v.IsArray() || v.Type() == VariantType::kBytes;
    };
    if (std::any_of(a.items.begin(), a.items.end(), complex) ||
        std::any_of(b.items.begin(), b.items.end(), complex)) {
        return false;
    }
    std::vector<Variant> outcome;
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        outcome.emplace_back(CompareForOrder(a.items[i], b.items[i], caseInsensitive));
    }
    // Assigned only once the last pair is compared, so a refused call leaves result alone and
    // result may be one of the two inputs.
    result = NewList(a.lowerBound, std::move(outcome));
    return true;
}

bool AppendArray(Variant& result, const Variant& toAppend, bool skipKindCheck) {
    if (!MayStore(result, toAppend, skipKindCheck)) return false;
    const VariantArray& source = *ArrayOf(toAppend);
    VariantArray& target = *ArrayOf(result);
    if (source.items.empty()) return true;
    // An empty target takes over the source's lower bound. Otherwise its own stays: two elements
    // added to 1..3 make 1..5.
    if (target.items.empty()) target.lowerBound = source.lowerBound;
    target.items.insert(target.items.end(), source.items.begin(), source.items.end());
    return true;
}

bool CopyIntoArray(Variant& destination, const Variant& source, bool skipKindCheck) {
    if (!MayStore(destination, source, skipKindCheck)) return false;
    const VariantArray& from = *ArrayOf(source);
    VariantArray& to = *ArrayOf(destination);
    // An empty destination becomes a full copy, bounds included. One with elements keeps its size
    // and bounds, and elements are matched by position: three copied into five leave the last two
    // as they were, and five copied into three drop the last two.
    if (to.items.empty()) {
        to.lowerBound = from.lowerBound;
        to.items = from.items;
        return true;
    }
    std::size_t count = std::min(from.items.size(), to.items.size());
    std::copy_n(from.items.begin(), count, to.items.begin());
    return true;
}

bool CopyRangeIntoArray(const Variant& source, Variant& result, int first, int last,
                        int destination) {
    if (DimensionCount(source) != 1 || !result.IsArray() || DimensionCount(result) > 1)
        return false;
    const VariantArray& from = *ArrayOf(source);
    if (first < from.lowerBound || last > from.UpperBound() || first > last) return false;
    VariantArray& to = *ArrayOf(result);
    // The highest index to be written: elements 2 to 4 placed at 5 need index 7. The result grows
    // to it at its end only, which is why a destination below its lower bound is refused.
    int needed = destination + (last - first);
    if (to.items.empty()) to.lowerBound = 1;
    if (destination < to.lowerBound) return false;
    if (to.UpperBound() < needed)
        to.items.resize(static_cast<std::size_t>(needed - to.lowerBound + 1));
    for (int i = first; i <= last; ++i)
        ElementAt(to, destination + (i - first)) = ElementAt(from, i);
    return true;
}

bool CollectObjects(const Variant& source, Variant& result, bool quiet,
                    platform::ui::MessageBoxService* alerts) {
    std::string problem = CollectProblem(source, result);
    if (!problem.empty()) return Alert(quiet, alerts, problem);
    // A table as result is refused without a message.
    if (DimensionCount(result) > 1) return false;
    const VariantArray& from = *ArrayOf(source);
    std::vector<Variant> objects;
    // Elements that refer to nothing are left out, so later ones move up. The list is built apart
    // from result, which may therefore be the source itself.
    std::copy_if(from.items.begin(), from.items.end(), std::back_inserter(objects),
                 [](const Variant& v) { return v.ToObject() != nullptr; });
    result = NewList(from.lowerBound, std::move(objects));
    return true;
}

bool RemoveElementAt(const Variant& array, int index, bool shrink) {
    if (DimensionCount(array) != 1) return false;
    VariantArray& a = *ArrayOf(array);
    if (index < a.lowerBound || index > a.UpperBound()) return false;
    // Copied before the erase, which may remove this very element. Without shrink the size is kept
    // by a blank of the last element's type: 1, 2, 3 without its first becomes 2, 3, 0.
    Variant last = a.items.back();
    a.items.erase(a.items.begin() + (index - a.lowerBound));
    if (!shrink) {
        ResetToDefault(last);
        a.items.push_back(last);
    }
    return true;
}

bool InsertElementAt(const Variant& array, int index, const Variant& value) {
    if (DimensionCount(array) != 1) return false;
    VariantArray& a = *ArrayOf(array);
    // One past the upper bound is allowed and appends. An array without elements was already
    // refused above, its dimension count being 0.
    if (index < a.lowerBound || index > a.UpperBound() + 1) return false;
    a.items.insert(a.items.begin() + (index - a.lowerBound), value);
    return true;
}

bool ReverseArrayInPlace(const Variant& array, bool quiet,
                         platform::ui::MessageBoxService* alerts) {
    std::string problem = ReverseProblem(array);
    if (!problem.empty()) return Alert(quiet, alerts, problem);
    std::reverse(ArrayOf(array)->items.begin(), ArrayOf(array)->items.end());
    return true;
}

// The elements are checked before anything moves, so a refusal leaves the order as it was. Object
// elements that refer to nothing pass.
bool ReverseObjectArray(const Variant& array, bool quiet, platform::ui::MessageBoxService* alerts) {
    std::string problem = ReverseProblem(array);
    if (!problem.empty()) return Alert(quiet, alerts, problem);
    const VariantArray& a = *ArrayOf(array);
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        if (!a.items[i].IsObject()) {
            return Alert(quiet, alerts,
                         "Array item " + std::to_string(a.lowerBound + static_cast<int>(i)) +
                             " is not an object.");
        }
    }
    return ReverseArrayInPlace(array, quiet, alerts);
}

// The array keeps its size and its elements end up referring to nothing. If one element is no
// object, none is released; an array without elements has nothing to release and gives true.
bool ReleaseObjects(const Variant& array) {
    if (!array.IsArray()) return false;
    if (!IsAllocatedArray(array)) return true;
    if (!HoldsOnlyObjects(array, true)) return false;
    for (Variant& element : ArrayOf(array)->items) element = NoObject();
    return true;
}

// Elements keep their position, not their index: a, b, c at 0..2 rebased to 1..5 lie at 1 to 3
// with filler at 4 and 5, and rebased to 1..2 they lose c. The filler for objects is an object
// reference to nothing, so HoldsOnlyObjects can still accept the array.
bool RebaseArray(const Variant& array, int newLowerBound, int newUpperBound) {
    if (DimensionCount(array) != 1 || newLowerBound > newUpperBound) return false;
    VariantArray& a = *ArrayOf(array);
    Variant filler = a.items.front().IsObject() ? NoObject() : Variant();
    a.items.resize(static_cast<std::size_t>(newUpperBound - newLowerBound + 1), filler);
    a.lowerBound = newLowerBound;
    return true;
}

// Null means that the order cannot be told, which differs from false, an order that is broken.
// Equal neighbours fit both directions, and a single comparable element is in order.
Variant IsInOrder(const Variant& array, bool descending) {
    if (DimensionCount(array) != 1) return Variant::Null();
    const auto& items = ArrayOf(array)->items;
    const Variant& first = items.front();
    if (first.IsEmpty() || first.IsNull() || first.IsObject() || first.IsArray() ||
        first.Type() == VariantType::kBytes) {
        return Variant::Null();
    }
    // Only the first element's type was tested above; a later element that CompareForOrder refuses
    // with a PlatformError also gives Null, unless an earlier pair has already answered false.
    try {
        for (std::size_t i = 0; i + 1 < items.size(); ++i) {
            int order = CompareForOrder(items[i], items[i + 1], true);
            if (descending ? order < 0 : order > 0) return Variant(false);
        }
    } catch (const platform::PlatformError&) {
        return Variant::Null();
    }
    return Variant(true);
}

}  // namespace qz::modArraySupport

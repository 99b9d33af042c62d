/*
 * Gives the array routines a common way to reach, build and compare lists held in Variants.
 * ArrayOf hands out a borrowed pointer and ElementAt a reference into that array, so both serve
 * only while the array lives and keeps its size.
 */
#include "support/ArrayHelpers.h"

#include <cctype>
#include <memory>

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "platform/ui/MessageBoxService.h"
#include "support/GlobalsFormat.h"
#include "support/modQSortInPlace.h"

namespace qz::ArrayHelpers {

using platform::Variant;
using platform::VariantArray;

VariantArray* ArrayOf(const Variant& value) {
    return value.IsArray() ? value.ToArray().get() : nullptr;
}

Variant& ElementAt(VariantArray& array, int index) {
    // With lower bound 1 and three items, index 1 gives offset 0 and index 3 gives 2, while 0 and
    // 4 give -1 and 3 and raise the error.
    int offset = index - array.lowerBound;
    if (offset < 0 || offset >= static_cast<int>(array.items.size())) {
        throw platform::PlatformError(platform::errors::kSubscript, "modArraySupport",
                                      "Subscript out of range");
    }
    return array.items[static_cast<std::size_t>(offset)];
}

const Variant& ElementAt(const VariantArray& array, int index) {
    // The cast is harmless because the other overload only reads the array, and the element goes
    // back as const.
    return ElementAt(const_cast<VariantArray&>(array), index);
}

Variant NewList(int lowerBound, std::vector<Variant> items) {
    Variant list = Variant::NewArray(lowerBound, 0);
    list.ToArray()->items = std::move(items);
    return list;
}

Variant NoObject() { return Variant(std::shared_ptr<platform::Object>()); }

bool Alert(bool quiet, platform::ui::MessageBoxService* alerts, const std::string& text) {
    if (!quiet && alerts != nullptr) {
        platform::ui::MessageBoxRequest request;
        request.text = text;
        alerts->Show(request);
    }
    // The constant false lets a caller report a failure and return it in one statement.
    return false;
}

int CompareForOrder(const Variant& a, const Variant& b, bool caseInsensitive) {
    // Both values must be numeric to compare by value: 10 sorts after 9, but as texts "10" sorts
    // before "9".
    if (modQSortInPlace::IsSimpleNumericType(a) && modQSortInPlace::IsSimpleNumericType(b)) {
        return modQSortInPlace::CompareValues(a, b, 0);
    }
    const std::string x = Globals::DefaultText(a);
    const std::string y = Globals::DefaultText(b);
    if (caseInsensitive) return platform::CompareNoCase(x, y);
    int c = x.compare(y);
    // std::string::compare promises only a sign, so the result is reduced to -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace qz::ArrayHelpers

#pragma once

#include <string>
#include <vector>

#include "platform/base/Variant.h"

namespace platform::ui {
class MessageBoxService;
}

// Small helpers of the array routines.
namespace qz::ArrayHelpers {

// The array a Variant holds, or nullptr.
platform::VariantArray* ArrayOf(const platform::Variant& value);
// The element at index (counted from the array's lower bound); outside the bounds raises 9.
platform::Variant& ElementAt(platform::VariantArray& array, int index);
const platform::Variant& ElementAt(const platform::VariantArray& array, int index);
platform::Variant NewList(int lowerBound, std::vector<platform::Variant> items);
// An object reference to none.
platform::Variant NoObject();
// Shows text in an OK message box unless quiet (or no service); answers false.
bool Alert(bool quiet, platform::ui::MessageBoxService* alerts, const std::string& text);
// Two numeric values by value, anything else as texts (ignoring case when asked): -1, 0 or 1.
int CompareForOrder(const platform::Variant& a, const platform::Variant& b, bool caseInsensitive);

}  // namespace qz::ArrayHelpers

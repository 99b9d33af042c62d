#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/Variant.h"

namespace supporttest {

// An array of the items whose first index is lowerBound.
inline platform::Variant List(std::vector<platform::Variant> items, int lowerBound = 0) {
    platform::Variant list = platform::Variant::NewArray(lowerBound, 0);
    list.ToArray()->items = std::move(items);
    return list;
}

// The items' texts, each followed by ","; a nested array in brackets.
inline std::string Texts(const platform::Variant& list) {
    std::string out;
    for (const auto& v : list.ToArray()->items)
        out += v.IsArray() ? "[" + Texts(v) + "]" : v.ToText() + ",";
    return out;
}

}  // namespace supporttest

#pragma once

namespace pricelisttest {

// Loads three items priced in their stocking units for C00001: FG-10003, FG-10004 and FG-10006.
inline constexpr const char* kLoadThreeItems =
    "set afecCustomer C00001\n"
    "set cboItem(0) Item Number\n"
    "set afeItemFrom(0) FG-10003\n"
    "set afeItemTo(0) FG-10006\n"
    "set afecIncludeUnits Stocking unit only\n"
    "click cmdLoad\n";

}  // namespace pricelisttest

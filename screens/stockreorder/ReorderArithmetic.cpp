#include <algorithm>

#include "screens/stockreorder/ReorderCalculation.h"

namespace qz {

namespace {

using platform::Decimal;

constexpr __int128 kUnit = 1000000;

// To the nearest whole number, halves to the even one.
std::int64_t RoundHalfEven(const Decimal& value) {
    const __int128 units = value.Millionths();
    __int128 whole = units / kUnit;
    const __int128 rest = units % kUnit;
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    if (twice > kUnit || (twice == kUnit && whole % 2 != 0)) whole += rest < 0 ? -1 : 1;
    return static_cast<std::int64_t>(whole);
}

// The smallest whole multiple of step that is not below target; 0 when target <= 0.
std::int64_t MultipleNotBelow(std::int64_t target, std::int64_t step) {
    if (target <= 0) return 0;
    return (target + step - 1) / step * step;
}

}  // namespace

std::optional<std::int64_t> DivideRoundUp(const Decimal& a, const Decimal& b) {
    const std::int64_t dividend = RoundHalfEven(a);
    const std::int64_t divisor = RoundHalfEven(b);
    if (divisor == 0) return std::nullopt;
    const std::int64_t quotient = dividend / divisor;
    return dividend % divisor != 0 ? quotient + 1 : quotient;
}

std::int32_t RunDateFilterValue(int runDate) { return 19000000 + runDate % 10000; }

std::optional<ReorderQuantity> CalculateReorderQuantity(const ReorderInputs& in) {
    if (RoundHalfEven(in.conversion) == 0) return std::nullopt;
    ReorderQuantity result;
    result.below = in.minimum.Sign() > 0 ? in.available < in.minimum : in.available <= in.minimum;
    if (!result.below) return result;
    const Decimal need = in.maximum - in.available;
    // The vendor minimum is in stocking units; the order is in vendor units.
    if (in.icVersion62A && in.vendorMinimum.Sign() > 0 && in.vendorMinimum > need) {
        result.quantity = Decimal::FromInt(*DivideRoundUp(in.vendorMinimum, in.conversion));
        if (result.quantity.Sign() > 0) return result;
    }
    if (in.reorderQuantity.Sign() <= 0) return result;
    const std::int64_t target = *DivideRoundUp(need, in.conversion);
    // A reorder quantity below half a vendor unit still orders whole vendor units.
    const std::int64_t step =
        std::max<std::int64_t>(*DivideRoundUp(in.reorderQuantity, in.conversion), 1);
    result.quantity = Decimal::FromInt(MultipleNotBelow(target, step));
    return result;
}

}  // namespace qz

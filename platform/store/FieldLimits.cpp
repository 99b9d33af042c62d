/*
 * Works out the lower limit, upper limit and blank value of a field from its type, size and
 * decimals. Real and decimal fields share one helper for both limits, so their range is symmetric
 * around zero. Blank values come from DefaultFieldValue, apart from switches.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/base/DateTime.h"
#include "platform/base/Decimal.h"
#include "platform/store/Catalogue.h"
#include "platform/store/FieldValue.h"

namespace platform::store {

namespace {

// The largest decimal of `size` digits with `decimals` of them after the point.
Decimal LargestDecimal(int size, int decimals) {
    const int places = std::min(decimals, Decimal::kMaxDecimals);
    // Size 8 with 2 decimals leaves 6 whole digits and gives 999999.99; size 3 with 3 decimals
    // leaves none and gives 0.999.
    const int whole = std::max(0, std::min(size - decimals, Decimal::kMaxDigits - places));
    std::string digits = whole > 0 ? std::string(static_cast<size_t>(whole), '9') : "0";
    if (places > 0) digits += "." + std::string(static_cast<size_t>(places), '9');
    return Decimal::Parse(digits).value_or(Decimal());
}

}  // namespace

Variant FieldDef::Minimum() const {
    switch (type) {
        case FieldType::Text:
            return Variant(std::string());
        case FieldType::Date:
            // The blank date is the lower limit because a date field accepts it besides the
            // calendar dates.
            return Variant::FromDate(kBlankDate);
        case FieldType::Time:
            return Variant::FromTime(0);
        case FieldType::Real:
        case FieldType::Decimal:
            return Variant(-LargestDecimal(size, decimals));
        case FieldType::Int16:
            return Variant(std::numeric_limits<std::int16_t>::min());
        case FieldType::Int32:
            return Variant(std::numeric_limits<std::int32_t>::min());
        case FieldType::Bool:
            return Variant(false);
    }
    return {};
}

Variant FieldDef::Maximum() const {
    switch (type) {
        case FieldType::Text:
            // A negative size would become a huge count when cast, so it is raised to 0 first; a
            // size of 4 gives ZZZZ.
            return Variant(std::string(static_cast<size_t>(std::max(size, 0)), 'Z'));
        case FieldType::Date:
            return Variant::FromDate(MakeDate(9999, 12, 31));
        case FieldType::Time:
            return Variant::FromTime(MakeTime(23, 59, 59));
        case FieldType::Real:
        case FieldType::Decimal:
            return Variant(LargestDecimal(size, decimals));
        case FieldType::Int16:
            return Variant(std::numeric_limits<std::int16_t>::max());
        case FieldType::Int32:
            return Variant(std::numeric_limits<std::int32_t>::max());
        case FieldType::Bool:
            return Variant(true);
    }
    return {};
}

Variant FieldDef::Blank() const {
    // The stored default, but a switch is False rather than the 0 it is stored as.
    return type == FieldType::Bool ? Variant(false) : DefaultFieldValue(*this);
}

}  // namespace platform::store

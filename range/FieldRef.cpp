#include "range/FieldRef.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/base/PlatformError.h"
#include "platform/erp/FreeField.h"
#include "platform/ui/AccpacDataSource.h"

namespace qz {

using platform::Variant;
using platform::store::FieldType;

FieldRef FieldRef::OfDataSource(platform::ui::AccpacDataSource& dataSource, int index) {
    FieldRef ref;
    ref.dataSource_ = &dataSource;
    ref.index_ = index;
    return ref;
}

FieldRef FieldRef::Free(std::shared_ptr<platform::erp::FreeField> field) {
    FieldRef ref;
    ref.free_ = std::move(field);
    return ref;
}

namespace {

[[noreturn]] void FailUnset() {
    throw platform::PlatformError(platform::errors::kObjectMissing, "FieldRef",
                                  "The field is not set.");
}

}  // namespace

const platform::store::FieldDef& FieldRef::Def() const {
    if (free_) return free_->Def();
    if (dataSource_ == nullptr) FailUnset();
    return dataSource_->Field(index_).Def();
}

Variant FieldRef::Value() const {
    if (free_) return free_->Value();
    if (dataSource_ == nullptr) FailUnset();
    return dataSource_->Field(index_).Value();
}

void FieldRef::SetValue(const Variant& value) const {
    if (free_) {
        free_->SetValue(value);
        return;
    }
    if (dataSource_ == nullptr) FailUnset();
    dataSource_->Field(index_).PutWithoutVerification(value);
}

Variant FieldRef::MinValue() const { return FieldMinValue(Def()); }
Variant FieldRef::MaxValue() const { return FieldMaxValue(Def()); }

namespace {

// The largest decimal of `size` digits with `decimals` of them after the point.
platform::Decimal LargestDecimal(int size, int decimals) {
    const int places = std::min(decimals, platform::Decimal::kMaxDecimals);
    const int whole =
        std::max(0, std::min(size - decimals, platform::Decimal::kMaxDigits - places));
    std::string digits = whole > 0 ? std::string(static_cast<size_t>(whole), '9') : "0";
    if (places > 0) digits += "." + std::string(static_cast<size_t>(places), '9');
    return platform::Decimal::Parse(digits).value_or(platform::Decimal());
}

}  // namespace

Variant FieldMinValue(const platform::store::FieldDef& def) {
    switch (def.type) {
        case FieldType::Text:
            return Variant(std::string());
        case FieldType::Date:
            return Variant::FromDate(platform::kBlankDate);
        case FieldType::Time:
            return Variant::FromTime(0);
        case FieldType::Real:
        case FieldType::Decimal:
            return Variant(-LargestDecimal(def.size, def.decimals));
        case FieldType::Int16:
            return Variant(std::numeric_limits<std::int16_t>::min());
        case FieldType::Int32:
            return Variant(std::numeric_limits<std::int32_t>::min());
        case FieldType::Bool:
            return Variant(false);
    }
    return {};
}

Variant FieldMaxValue(const platform::store::FieldDef& def) {
    switch (def.type) {
        case FieldType::Text:
            return Variant(std::string(static_cast<size_t>(std::max(def.size, 0)), 'Z'));
        case FieldType::Date:
            return Variant::FromDate(platform::MakeDate(9999, 12, 31));
        case FieldType::Time:
            return Variant::FromTime(platform::MakeTime(23, 59, 59));
        case FieldType::Real:
        case FieldType::Decimal:
            return Variant(LargestDecimal(def.size, def.decimals));
        case FieldType::Int16:
            return Variant(std::numeric_limits<std::int16_t>::max());
        case FieldType::Int32:
            return Variant(std::numeric_limits<std::int32_t>::max());
        case FieldType::Bool:
            return Variant(true);
    }
    return {};
}

}  // namespace qz

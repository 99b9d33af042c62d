#include "range/RangeField.h"

#include "platform/os/TextCase.h"
#include "platform/ui/AccpacDataSource.h"

namespace qz {

namespace {
constexpr const char* kOptionalPrefix = "O.";

bool HasOptionalPrefix(const std::string& name) {
    return name.size() >= 2 && platform::os::EqualsNoCase(name.substr(0, 2), kOptionalPrefix);
}
}  // namespace

void RangeField::Initialize(FieldRef field) {
    dsField = std::move(field);
    name_ = dsField.Name();
    Description = dsField.Description();
    if (dsField.DataSource() != nullptr) ViewID = dsField.DataSource()->ViewID();
    if (dsField.Type() == platform::store::FieldType::Text) {
        minvalue = platform::Variant(std::string());
        maxvalue = dsField.MaxValue();
    } else {
        minvalue = dsField.MinValue();
        maxvalue = dsField.MaxValue();
    }
}

std::string RangeField::Name() const {
    if (optfield_ && HasOptionalPrefix(name_)) return name_.substr(2);
    return name_;
}

void RangeField::Setoptfield(bool value) {
    optfield_ = value;
    if (value && !HasOptionalPrefix(name_)) name_ = kOptionalPrefix + name_;
}

void RangeField::Setallowall(bool value) {
    allowall_ = value;
    if (value) minvalue = platform::Variant(std::int32_t{-1});
    showto = !value;
}

void RangeField::Setsellist(bool value) {
    sellist_ = value;
    showto = !value;
}

}  // namespace qz

#pragma once

#include <memory>
#include <string>

#include "platform/base/Variant.h"
#include "platform/store/Catalogue.h"

namespace platform::erp {
class FreeField;
}
namespace platform::ui {
class AccpacDataSource;
}

namespace qz {

// The field a range field or a grid column is bound to: a field of a data source (by its
// position, so the data source may reopen its view) or a free-standing field. An unset
// reference fails every read with PlatformError(errors::kObjectMissing).
class FieldRef {
  public:
    FieldRef() = default;
    static FieldRef OfDataSource(platform::ui::AccpacDataSource& dataSource, int index);
    static FieldRef Free(std::shared_ptr<platform::erp::FreeField> field);

    bool IsSet() const { return dataSource_ != nullptr || free_ != nullptr; }
    bool IsFree() const { return free_ != nullptr; }
    platform::ui::AccpacDataSource* DataSource() const { return dataSource_; }
    int Index() const { return index_; }
    const std::shared_ptr<platform::erp::FreeField>& FreeField() const { return free_; }

    const platform::store::FieldDef& Def() const;
    const std::string& Name() const { return Def().name; }
    const std::string& Description() const { return Def().description; }
    platform::store::FieldType Type() const { return Def().type; }
    int Size() const { return Def().size; }
    int Precision() const { return Def().decimals; }
    int PresentationType() const { return Def().presentation; }

    platform::Variant Value() const;
    // The field's value without a copy, valid until the field or its record changes.
    const platform::Variant& HeldValue() const;
    // A free-standing field takes the value as it is; a data-source field without verification.
    void SetValue(const platform::Variant& value) const;
    // The lowest and highest value the field's type and size allow.
    platform::Variant MinValue() const;
    platform::Variant MaxValue() const;

  private:
    platform::ui::AccpacDataSource* dataSource_ = nullptr;
    int index_ = -1;
    std::shared_ptr<platform::erp::FreeField> free_;
};

}  // namespace qz

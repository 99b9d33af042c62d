/*
 * Gives one way to read and write a field, whether it stands free or belongs to a data source.
 * Def, HeldValue and SetValue try the free field first, then the data source, and throw when
 * neither is set; the other accessors here go through these.
 */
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
    // The data source is not owned and must outlive the reference. The index is not checked here
    // but looked up on each use.
    ref.dataSource_ = &dataSource;
    ref.index_ = index;
    return ref;
}

FieldRef FieldRef::Free(std::shared_ptr<platform::erp::FreeField> field) {
    FieldRef ref;
    // Copies of the reference share this one field, so a value set through one shows in all.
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

Variant FieldRef::Value() const { return HeldValue(); }

const Variant& FieldRef::HeldValue() const {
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

Variant FieldRef::MinValue() const { return Def().Minimum(); }
Variant FieldRef::MaxValue() const { return Def().Maximum(); }

}  // namespace qz

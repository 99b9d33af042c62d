/*
 * Presents a shared FreeField through the AccpacField interface, passing the definition, reads and
 * writes straight to the field, so no second copy of the value can drift.
 */
#pragma once

#include <memory>

#include "platform/erp/FreeField.h"
#include "platform/ui/AccpacField.h"

namespace platform::ui {

// A field edit control bound to a free-standing field.
class FreeFieldBinding : public AccpacField {
  public:
    explicit FreeFieldBinding(std::shared_ptr<erp::FreeField> field) : field_(std::move(field)) {}

    const store::FieldDef& Def() const override { return field_->Def(); }
    Variant Value() const override { return field_->Value(); }
    void Put(const Variant& value) override { field_->SetValue(value); }
    const std::shared_ptr<erp::FreeField>& Field() const { return field_; }

  private:
    // Must not be null, since Def, Value and Put dereference it.
    std::shared_ptr<erp::FreeField> field_;
};

}  // namespace platform::ui

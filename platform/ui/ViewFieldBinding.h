#pragma once

#include "platform/store/View.h"
#include "platform/ui/AccpacField.h"

namespace platform::ui {

// A field edit control bound to a field of an open view (the view must outlive the binding).
// Puts go through the view's verification.
class ViewFieldBinding : public AccpacField {
  public:
    explicit ViewFieldBinding(store::Field& field) : field_(&field) {}

    const store::FieldDef& Def() const override { return field_->Def(); }
    Variant Value() const override { return field_->Value(); }
    void Put(const Variant& value) override { field_->Put(value); }

  private:
    store::Field* field_;
};

}  // namespace platform::ui

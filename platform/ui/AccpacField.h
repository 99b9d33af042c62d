#pragma once

#include <memory>

#include "platform/base/Variant.h"
#include "platform/store/Catalogue.h"

namespace platform::ui {

// The field a field edit control edits: a view field or a free-standing field.
class AccpacField {
  public:
    virtual ~AccpacField() = default;
    virtual const store::FieldDef& Def() const = 0;
    virtual Variant Value() const = 0;
    // Fails (PlatformError) and keeps the value when the field refuses it.
    virtual void Put(const Variant& value) = 0;
};

}  // namespace platform::ui

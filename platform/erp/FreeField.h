#pragma once

#include <string>

#include "platform/base/Variant.h"
#include "platform/store/Catalogue.h"

namespace platform::erp {

// A field that belongs to no view: a definition of its own and a value. Puts are checked
// against the definition as a view field's are (type, size and, for a list field, its
// entries' values); a refused put throws PlatformError(errors::kTypeMismatch) and keeps the
// value.
class FreeField {
  public:
    FreeField() = default;

    // A fresh definition of `type` (size 0 for text means unlimited) with the given option;
    // the value becomes the type's blank value.
    void Create(store::FieldType type, int option);
    // Takes over another field's definition (type, size, decimals, presentation, list, mask);
    // name and description stay unless this field has none yet. The value is reset to blank.
    void CopyDefinition(const store::FieldDef& other);

    const store::FieldDef& Def() const { return def_; }
    const std::string& Name() const { return def_.name; }
    const std::string& Description() const { return def_.description; }
    store::FieldType Type() const { return def_.type; }
    int Size() const { return def_.size; }
    int Decimals() const { return def_.decimals; }
    int Presentation() const { return def_.presentation; }
    int Option() const { return option_; }

    void SetName(std::string name) { def_.name = std::move(name); }
    void SetDescription(std::string description) { def_.description = std::move(description); }
    void SetType(store::FieldType type);
    void SetSize(int size);
    void SetDecimals(int decimals);
    void SetPresentation(int presentation) { def_.presentation = presentation; }
    void SetMask(std::string mask) { def_.mask = std::move(mask); }
    void SetOption(int option) { option_ = option; }

    const Variant& Value() const { return value_; }
    void SetValue(const Variant& value);

    // The presentation list (stored value, text).
    void ClearList() { def_.list.clear(); }
    void AppendListEntry(std::int32_t value, std::string text);
    // Inserts before position (from 0); a position past the end appends.
    void InsertListEntry(int position, std::int32_t value, std::string text);
    // The text of the entry holding the current value; empty when none does.
    std::string ListText() const;

  private:
    store::FieldDef def_;
    Variant value_;
    int option_ = 0;
};

// The text of the list entry of def that holds value; empty when none does or the value is
// not a number.
std::string ListEntryText(const store::FieldDef& def, const Variant& value);

}  // namespace platform::erp

#pragma once

#include <optional>
#include <string>

#include "platform/base/Variant.h"
#include "platform/store/Catalogue.h"

namespace platform::store {
class Field;
}

namespace platform::erp {

class FreeField;
class Locale;

// Formats the value of the field it is attached to as the user sees it, by the field's type
// and presentation, in the locale's formats:
//   text: the text (a masked field through its mask); date, time: the locale's forms;
//   numbers: the given or the field's own decimals, digits grouped; list-presented fields:
//   the text of the entry holding the value; yes/no without a list: "Yes" / "No".
// Option 1 shows a zero number as a blank text; option 2 leaves the digits ungrouped.
// The attached definition and value are copied: later changes of the field are not seen.
class FieldFormatter {
  public:
    static constexpr int kBlankWhenZero = 1;
    static constexpr int kPlainNumber = 2;

    explicit FieldFormatter(const Locale& locale);

    void Attach(const store::FieldDef& def, const Variant& value);
    void Attach(const store::Field& field);
    void Attach(const FreeField& field);
    void Detach();
    bool IsAttached() const { return attached_.has_value(); }

    void SetOption(int option, bool on);
    bool Option(int option) const;
    // Decimals of numbers; -1 (the default) is the field's own.
    void SetDecimals(int decimals) { decimals_ = decimals; }
    int Decimals() const { return decimals_; }

    // Throws PlatformError(errors::kObjectMissing) when no field is attached.
    std::string FormattedText() const;
    // The value formatted as a field of that definition would show it, with this formatter's
    // options and decimals; nothing is attached or copied.
    std::string Format(const store::FieldDef& def, const Variant& value) const;
    // The same into `out`, whose buffer is reused (a text value is copied once, into it).
    void FormatInto(const store::FieldDef& def, const Variant& value, std::string& out) const;

    // Applies a presentation mask to a text. In the mask "%[-]<width><class>" takes the next
    // `width` characters of the text (class C any, A letters, N digits, X any), right-aligned
    // unless "-" is given, blank-padded; "%%" is a percent sign; other characters stand as they
    // are. Characters of the text beyond the mask are dropped.
    static std::string ApplyMask(const std::string& mask, const std::string& text);

  private:
    struct Attached {
        store::FieldDef def;
        Variant value;
    };
    std::string NumberText(const store::FieldDef& def, const Variant& value) const;

    const Locale& locale_;
    std::optional<Attached> attached_;
    bool blankWhenZero_ = false;
    bool plainNumber_ = false;
    int decimals_ = -1;
};

}  // namespace platform::erp

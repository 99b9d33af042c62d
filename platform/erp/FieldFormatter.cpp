/*
 * Turns a field's definition and value into the text a user sees. Attach copies both,
 * FormattedText hands the copy to Format, and Format calls FormatInto, where the choice by
 * presentation and type is made; those two also work with nothing attached. Numbers go through
 * NumberText, where the two options and the decimals setting take effect, and the locale gives
 * dates, times and numbers their final shape. The locale is held by reference, so it must outlive
 * the formatter.
 */
#include "platform/erp/FieldFormatter.h"

#include <cctype>

#include "platform/base/PlatformError.h"
#include "platform/erp/FreeField.h"
#include "platform/erp/Locale.h"
#include "platform/store/View.h"

namespace platform::erp {

namespace {

// One "%[-]<width><class>" of a mask at mask[i] (just past the '%'); the piece it takes from
// text at pos. Returns the index just past the specifier.
size_t ApplySpecifier(const std::string& mask, size_t i, const std::string& text, size_t& pos,
                      std::string& out) {
    bool left = i < mask.size() && mask[i] == '-';
    if (left) ++i;
    size_t width = 0;
    while (i < mask.size() && std::isdigit(static_cast<unsigned char>(mask[i])))
        width = width * 10 + static_cast<size_t>(mask[i++] - '0');
    if (i < mask.size()) ++i;  // the class letter
    // Once the text is used up the piece is empty, and the specifier still puts out its full width
    // in blanks.
    std::string piece = pos < text.size() ? text.substr(pos, width) : std::string();
    // Moves on by what was really taken. substr returns at most width characters, so the
    // subtraction for the padding cannot go below zero.
    pos += piece.size();
    std::string pad(width - piece.size(), ' ');
    out += left ? piece + pad : pad + piece;
    return i;
}

}  // namespace

FieldFormatter::FieldFormatter(const Locale& locale) : locale_(locale) {}

void FieldFormatter::Attach(const store::FieldDef& def, const Variant& value) {
    attached_ = Attached{def, value};
}

void FieldFormatter::Attach(const store::Field& field) { Attach(field.Def(), field.Value()); }

void FieldFormatter::Attach(const FreeField& field) { Attach(field.Def(), field.Value()); }

void FieldFormatter::Detach() { attached_.reset(); }

void FieldFormatter::SetOption(int option, bool on) {
    if (option == kBlankWhenZero) blankWhenZero_ = on;
    if (option == kPlainNumber) plainNumber_ = on;
}

bool FieldFormatter::Option(int option) const {
    if (option == kBlankWhenZero) return blankWhenZero_;
    if (option == kPlainNumber) return plainNumber_;
    return false;
}

std::string FieldFormatter::NumberText(const store::FieldDef& def, const Variant& value) const {
    Decimal number = value.IsEmpty() ? Decimal() : value.ToDecimal();
    // Tested before rounding: 0.001 shown with 2 decimals is not blanked and comes out as 0.00.
    if (blankWhenZero_ && number.IsZero()) return {};
    int decimals = decimals_;
    if (decimals < 0)
        decimals = def.type == store::FieldType::Decimal ? def.decimals
                   : def.type == store::FieldType::Real  ? number.Scale()
                                                         : 0;
    return locale_.FormatNumber(number, decimals, !plainNumber_);
}

std::string FieldFormatter::FormattedText() const {
    if (!attached_)
        throw PlatformError(errors::kObjectMissing, "FieldFormatter", "No field is attached.");
    return Format(attached_->def, attached_->value);
}

std::string FieldFormatter::Format(const store::FieldDef& def, const Variant& value) const {
    std::string out;
    FormatInto(def, value, out);
    return out;
}

void FieldFormatter::FormatInto(const store::FieldDef& def, const Variant& value,
                                std::string& out) const {
    // Decided ahead of the type, so a yes/no or number field presented as a list shows its entry's
    // text, and an empty text when no entry holds the value.
    if (def.presentation == store::kPresentList) {
        out = ListEntryText(def, value);
        return;
    }
    switch (def.type) {
        case store::FieldType::Text:
            if (def.presentation == store::kPresentMask) {
                out = ApplyMask(def.mask, value.ToText());
            } else if (const std::string* text = value.HeldText()) {
                // Assigning from the held text reuses the buffer of out and spares the temporary
                // string that ToText returns.
                out.assign(*text);
            } else {
                out = value.ToText();
            }
            return;
        case store::FieldType::Date:
            out = locale_.FormatDate(value.ToDate());
            return;
        case store::FieldType::Time:
            out = locale_.FormatTime(value.ToTime());
            return;
        case store::FieldType::Bool:
            out = value.ToBool() ? "Yes" : "No";
            return;
        default:
            out = NumberText(def, value);
            return;
    }
}

// pos runs through the text while i runs through the mask, and only specifiers move pos. Mask
// "%-3C-%4N" on "AB123" takes "AB1", copies the "-", then pads the remaining "23" on the left,
// giving "AB1-  23".
std::string FieldFormatter::ApplyMask(const std::string& mask, const std::string& text) {
    std::string out;
    size_t pos = 0;
    for (size_t i = 0; i < mask.size();) {
        if (mask[i] != '%') {
            out += mask[i++];
        } else if (i + 1 < mask.size() && mask[i + 1] == '%') {
            out += '%';
            i += 2;
        } else {
            i = ApplySpecifier(mask, i + 1, text, pos, out);
        }
    }
    return out;
}

}  // namespace platform::erp

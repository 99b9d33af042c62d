/*
 * Turns the texts of From and To controls into typed values and list values into their texts and
 * back. Input that cannot be read as a date or time gives an empty value, so callers must expect
 * one.
 */
#include "range/RangeValues.h"

#include <cctype>

#include "platform/base/DateTime.h"
#include "platform/erp/Locale.h"
#include "platform/os/TextCase.h"
#include "support/GlobalsDates.h"
#include "support/GlobalsFormat.h"

namespace qz::RangeValues {

using platform::Variant;

namespace {

bool AllDigits(const std::string& text) {
    // Empty text is refused as well, because std::stoi throws when it finds no digits.
    if (text.empty()) return false;
    for (char c : text) {
        // The cast matters: std::isdigit is undefined for a negative char, which accented letters
        // can be.
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
}

}  // namespace

std::string Text(const Variant& value) { return Globals::DefaultText(value); }

Variant ParseDate(const std::string& raw) {
    const std::string text(platform::os::TrimBlanks(raw));
    if (text.empty()) return {};
    // Eight digits are read as year, month and day, so "20240131" becomes 31 January 2024. This
    // form is tried before the locale's.
    if (text.size() == 8 && AllDigits(text)) {
        const platform::Date date =
            platform::MakeDate(std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2)),
                               std::stoi(text.substr(6, 2)));
        return date == platform::kBlankDate ? Variant() : Variant::FromDate(date);
    }
    const auto date = platform::erp::Locale::Default().ParseDate(text);
    if (!date || *date == platform::kBlankDate) return {};
    return Variant::FromDate(*date);
}

Variant ParseTime(const std::string& raw) {
    std::string text(platform::os::TrimBlanks(raw));
    // Both forms are brought to six digits: "09:30:15" becomes "093015". "9:30:15" has only seven
    // characters and is refused by the next test.
    if (text.size() == 8 && text[2] == ':' && text[5] == ':')
        text = text.substr(0, 2) + text.substr(3, 2) + text.substr(6, 2);
    if (text.size() != 6 || !AllDigits(text)) return {};
    const platform::Time time = platform::MakeTime(
        std::stoi(text.substr(0, 2)), std::stoi(text.substr(2, 2)), std::stoi(text.substr(4, 2)));
    // A negative result marks numbers that make no time.
    return time < 0 ? Variant() : Variant::FromTime(time);
}

Variant ListValue(const platform::store::FieldDef& def, const std::string& text) {
    if (def.list.empty()) return {};
    for (const auto& entry : def.list) {
        if (platform::os::EqualsNoCase(entry.text, text)) return Variant(entry.value);
    }
    return Variant(def.list.front().value);
}

std::string ListText(const platform::store::FieldDef& def, const Variant& value) {
    std::int64_t current = 0;
    // A value that cannot be converted to a whole number ends as an empty text and not as an
    // exception.
    try {
        current = value.Type() == platform::VariantType::kBool ? (value.ToBool() ? 1 : 0)
                                                               : value.ToInt64();
    } catch (...) {
        return {};
    }
    for (const auto& entry : def.list) {
        if (entry.value == current) return entry.text;
    }
    return {};
}

}  // namespace qz::RangeValues

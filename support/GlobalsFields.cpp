/*
 * Turns field values into texts for filters and display, and list texts back into values.
 * FieldValueText chooses by the field's type and FormatFieldForDisplay by its presentation, so the
 * same field can read differently in the two. List fields are searched entry by entry through
 * EntryHolds or EntryValue, and formatted numbers, dates and times go through FormatterText. The
 * remaining routines collect values by field number, reset key fields, test a flag and name reason
 * codes.
 */
#include "support/GlobalsFields.h"

#include <strings.h>

#include <array>
#include <limits>

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/erp/FieldFormatter.h"
#include "platform/erp/Locale.h"
#include "platform/store/View.h"
#include "support/GlobalsFormat.h"
#include "support/GlobalsText.h"

namespace qz::Globals {
namespace {

using platform::Variant;
using platform::store::FieldDef;
using platform::store::FieldType;

// For a Bool field only zero or not zero counts, so entries with 1 and -1 both hold True. Other
// types compare the whole number.
bool EntryHolds(const FieldDef& def, const platform::store::ListEntry& entry,
                const Variant& value) {
    if (def.type == FieldType::Bool) return (entry.value != 0) == value.ToBool();
    return entry.value == value.ToInt32();
}

// The list text of the current value; "" when no entry holds it.
std::string ListText(const FieldDef& def, const Variant& value) {
    for (const auto& entry : def.list) {
        if (EntryHolds(def, entry, value)) return entry.text;
    }
    return {};
}

// The value gets the kind that fits the field's type, so callers can put or compare it as a field
// value. The list number is cut to 16 bits for an Int16 field.
Variant EntryValue(const FieldDef& def, const platform::store::ListEntry& entry) {
    switch (def.type) {
        case FieldType::Bool:
            return Variant(entry.value != 0);
        case FieldType::Int16:
            return Variant(static_cast<std::int16_t>(entry.value));
        default:
            return Variant(entry.value);
    }
}

std::string FormatterText(const FieldDef& def, const Variant& value, int decimals,
                          std::optional<bool> option) {
    // A new formatter for each call keeps the decimals and option of one field from reaching the
    // next.
    platform::erp::FieldFormatter formatter(platform::erp::Locale::Default());
    formatter.SetDecimals(decimals);
    // An option that is not given leaves the formatter's own setting alone, which is not the same
    // as passing false.
    if (option) formatter.SetOption(platform::erp::FieldFormatter::kPlainNumber, *option);
    return formatter.Format(def, value);
}

std::string FormatterTextOrDefault(const platform::store::Field& field) {
    try {
        return FormatterText(field.Def(), field.Value(), field.Decimals(), std::nullopt);
    } catch (...) {
        // Any formatting failure ends in the plain text of the value. The value is read again
        // here, and an exception from this line does reach the caller.
        return DefaultText(field.Value());
    }
}

}  // namespace

std::string DateFieldText(const platform::store::Field& field) {
    return FormatterTextOrDefault(field);
}
std::string TimeFieldText(const platform::store::Field& field) {
    return FormatterTextOrDefault(field);
}
std::string DecimalFieldText(const platform::store::Field& field) {
    return FormatterTextOrDefault(field);
}

std::string FieldValueText(const platform::store::Field& field) {
    const FieldDef& def = field.Def();
    // Only Int16, Int32 and Bool fields look at this; dates, times and decimals are formatted by
    // type even when they are presented as a list. A listed value that no entry holds gives "".
    bool listed = def.presentation == platform::store::kPresentList;
    switch (def.type) {
        case FieldType::Date:
            return DateFieldText(field);
        case FieldType::Time:
            return TimeFieldText(field);
        case FieldType::Decimal:
            return DecimalFieldText(field);
        case FieldType::Int16:
        case FieldType::Int32:
            return listed ? ListText(def, field.Value()) : DefaultText(field.Value());
        case FieldType::Bool:
            if (listed) return ListText(def, field.Value());
            return field.Value().ToBool() ? "True" : "False";
        default:
            return DefaultText(field.Value());
    }
}

std::string FormatFieldForDisplay(const platform::store::Field& field) {
    const FieldDef& def = field.Def();
    Variant value = field.Value();
    switch (def.presentation) {
        case platform::store::kPresentPlain:
            if (def.type != FieldType::Decimal) return DefaultText(value);
            // Takes the decimals from the field definition, whereas the FormatterText callers use
            // the field's own Decimals() or a number they are given.
            return platform::erp::Locale::Default().FormatNumber(value.ToDecimal(), def.decimals,
                                                                 true);
        case platform::store::kPresentMask: {
            std::string text =
                platform::erp::FieldFormatter::ApplyMask(def.mask, DefaultText(value));
            // Only blanks at the end are cut; those at the start or inside the mask stay.
            return std::string(platform::TrimRight(text, platform::kSpaces));
        }
        case platform::store::kPresentList:
            return ListText(def, value);
        default:
            return DefaultText(value);
    }
}

std::string FormatNumberField(const platform::store::Field& field, std::optional<bool> option,
                              std::optional<int> decimals) {
    // Only a missing number falls back to the field's decimals; an explicit 0 is passed on as 0.
    // Unlike DecimalFieldText, a formatter failure here reaches the caller.
    return FormatterText(field.Def(), field.Value(), decimals.value_or(field.Decimals()), option);
}

std::string FormatAmount(const platform::store::Field& field, platform::erp::DatabaseLink& link,
                         const std::string& currencyCode, bool negate) {
    // Used when no currency code is given. With a code, the currency's own decimals replace it,
    // and an unknown code throws before the value is read.
    int decimals = 3;
    if (!currencyCode.empty()) {
        auto currency = link.GetCurrency(currencyCode);
        if (!currency) {
            throw platform::PlatformError(platform::errors::kObjectMissing, "Globals",
                                          "Unknown currency code " + currencyCode);
        }
        decimals = currency->decimals;
    }
    Variant value = field.Value();
    // The sign is turned on a Decimal, so a negated value is formatted as a Decimal whatever kind
    // the field held: 12.5 becomes -12.5.
    if (negate) value = Variant(-value.ToDecimal());
    return FormatterText(field.Def(), value, decimals, std::nullopt);
}

Variant PresentationStringToValue(const platform::store::Field& field, const std::string& text) {
    const FieldDef& def = field.Def();
    // An empty list must leave here, since the fallback at the end takes the front entry.
    if (def.list.empty()) return {};
    for (const auto& entry : def.list) {
        if (strcasecmp(entry.text.c_str(), text.c_str()) == 0) return EntryValue(def, entry);
    }
    // Unknown text gives the first entry's value, so a caller cannot tell it from a real match
    // with that entry.
    return EntryValue(def, def.list.front());
}

std::string ValueToPresentationString(const platform::store::Field& field,
                                      const std::string& valueText) {
    const FieldDef& def = field.Def();
    if (def.presentation != platform::store::kPresentList) return valueText;
    // The entries of a Bool field are compared by their DefaultText, so the incoming text is first
    // brought to "True" or "False". Text that matches no entry comes back unchanged, not as the
    // first entry.
    std::string wanted = def.type == FieldType::Bool
                             ? (ParseBoolean(Variant(valueText), false) ? "True" : "False")
                             : valueText;
    for (const auto& entry : def.list) {
        if (strcasecmp(DefaultText(EntryValue(def, entry)).c_str(), wanted.c_str()) == 0)
            return entry.text;
    }
    return valueText;
}

DictionaryPtr FieldValuesByID(platform::store::View& view, const std::vector<int>& fieldNumbers) {
    // Keys are the field numbers as number values, so a lookup with the text "5" will not find
    // field 5. The entries follow the order of fieldNumbers, and a number listed twice makes Add
    // throw 457.
    auto values = std::make_shared<Dictionary>();
    for (int number : fieldNumbers)
        values->Add(Variant(number), view.GetFields().ByNumber(number).Value());
    return values;
}

void SetKeyFieldsToMin(platform::store::View& view) {
    const auto& keys = view.Def().keys;
    // A negative order becomes a very large number in this cast, so the one test below covers both
    // ends and returns without touching a field.
    auto order = static_cast<std::size_t>(view.Order());
    if (order >= keys.size()) return;
    // Only the segments of the view's current order are set; fields outside that key keep their
    // values.
    for (const std::string& segment : keys[order].segments) {
        platform::store::Field& field = view.GetFields().ByName(segment);
        field.PutWithoutVerification(field.Def().Minimum());
    }
}

bool TestFieldFlag(const platform::store::Field& field) {
    constexpr int kFlagBit = 2;
    constexpr int kExcludedType = 2;
    // Tests a single bit: flags 3 pass because 3 & 2 is 2, flags 5 do not because 5 & 2 is 0. The
    // type number is looked at only once the bit is set.
    if ((field.Def().flags & kFlagBit) == 0) return false;
    return static_cast<int>(field.Type()) != kExcludedType;
}

std::string ReasonName(int reasonCode) {
    // The position in this array is the reason code, from 0 for RSN_INIT to 17 for
    // RSN_REFRESH_RECNOTFOUND, so the order must not change. A new name goes at the end, with the
    // array size raised to match.
    static const std::array<const char*, 18> kNames = {
        "RSN_INIT",     "RSN_ADDNEW",      "RSN_DELETE",
        "RSN_FETCH",    "RSN_FETCHLOCK",   "RSN_GOTOP",
        "RSN_GOBOTTOM", "RSN_FIELDCHANGE", "RSN_READ",
        "RSN_GONEXT",   "RSN_BLKPUT",      "RSN_GOTOBOOKMARK",
        "RSN_READLOCK", "RSN_GOPREV",      "RSN_UPDATE",
        "RSN_REFRESH",  "RSN_CANCEL",      "RSN_REFRESH_RECNOTFOUND"};
    // Codes outside the array come back as digits, for example "18" or "-1", so the caller still
    // gets a usable text.
    if (reasonCode < 0 || reasonCode >= static_cast<int>(kNames.size()))
        return std::to_string(reasonCode);
    return kNames[static_cast<std::size_t>(reasonCode)];
}

}  // namespace qz::Globals

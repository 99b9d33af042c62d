#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/base/DateTime.h"
#include "platform/base/Decimal.h"
#include "platform/base/Variant.h"

namespace platform::office {

// A date cell's value: the day and the time of day. A time of day alone has date 0.
struct CellDate {
    Date date = kBlankDate;
    Time time = 0;
    friend bool operator==(const CellDate&, const CellDate&) = default;
};

// The value of one workbook cell: empty, text, number (exact Decimal or double), date or bool.
class CellValue {
  public:
    enum class Kind { kEmpty, kText, kDecimal, kDouble, kDate, kBool };

    CellValue() = default;
    static CellValue FromText(std::string text);
    static CellValue FromDecimal(const Decimal& number);
    static CellValue FromDouble(double number);
    static CellValue FromDate(Date date, Time time = 0);
    static CellValue FromTime(Time time);
    static CellValue FromBool(bool value);

    // A number as a workbook stores it ("12.5", "1.5E-3", "0.30000000000000004"): a Decimal
    // when the value, at the 15 significant digits a spreadsheet shows, has at most 6
    // decimals and 19 digits; otherwise a double. nullopt when the text is not a number.
    static std::optional<CellValue> NumberFromText(std::string_view text);
    // The same rule for a number already read as a double; nullopt for NaN and infinity.
    static std::optional<CellValue> NumberFromDouble(double number);

    Kind GetKind() const { return static_cast<Kind>(value_.index()); }
    bool IsEmpty() const { return GetKind() == Kind::kEmpty; }
    bool IsNumber() const { return GetKind() == Kind::kDecimal || GetKind() == Kind::kDouble; }

    // Each accessor needs a value of its kind (AsDouble: either number kind).
    const std::string& AsText() const { return std::get<std::string>(value_); }
    const Decimal& AsDecimal() const { return std::get<Decimal>(value_); }
    double AsDouble() const;
    const CellDate& AsDate() const { return std::get<CellDate>(value_); }
    bool AsBool() const { return std::get<bool>(value_); }

    // Empty gives Null; a date gives a date Variant, a time of day alone a time Variant.
    Variant ToVariant() const;

    friend bool operator==(const CellValue&, const CellValue&) = default;

  private:
    using Storage = std::variant<std::monostate, std::string, Decimal, double, CellDate, bool>;
    explicit CellValue(Storage value) : value_(std::move(value)) {}

    Storage value_;
};

}  // namespace platform::office

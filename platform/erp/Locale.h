#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/DateTime.h"
#include "platform/base/Decimal.h"

namespace platform::erp {

// A number as a user typed it: its value and how many decimals were typed.
struct TypedNumber {
    Decimal value;  // rounded to Decimal::kMaxDecimals when more were typed
    int decimals = 0;
};

// The user's regional settings, one fixed default for every user:
//   dates "MM/DD/YYYY" (blank date: empty), times "HH:MM:SS" (24-hour),
//   numbers with "." as decimal point, "," grouping by three, a leading zero and "-" in front
//   of a negative number.
class Locale {
  public:
    static const Locale& Default();

    char DecimalPoint() const { return decimalPoint_; }
    char GroupSeparator() const { return groupSeparator_; }

    std::string FormatDate(Date date) const;
    std::string FormatTime(Time time) const;
    // value rounded half away from zero to `decimals` (0..6) decimals, grouped when asked.
    std::string FormatNumber(const Decimal& value, int decimals, bool grouping = true) const;
    // A number typed in this format: blanks around it, an optional "-", the whole part with no
    // group separators or with one before every group of three digits, then optionally the
    // decimal point and decimals. Anything else (a misplaced separator, a second point, other
    // characters, no digit) gives nothing.
    std::optional<TypedNumber> ParseNumber(std::string_view text) const;
    // "MM/DD/YYYY" back to a date; blank text gives the blank date; anything else nothing.
    std::optional<Date> ParseDate(const std::string& text) const;

  private:
    Locale() = default;
    char decimalPoint_ = '.';
    char groupSeparator_ = ',';
};

}  // namespace platform::erp

#pragma once

#include <optional>
#include <string_view>

#include "platform/office/CellValue.h"

namespace platform::office {

// Whether a number format shows its number as a date or time: the built-in formats 14 to 22
// and 45 to 47, or a format code whose first section holds a day, month, year, hour or
// second part outside quoted text, escapes and [colour]/[$currency] brackets. Elapsed-time
// codes ([h]:mm) are durations, not dates.
bool IsBuiltInDateFormat(int formatId);
bool IsDateFormatCode(std::string_view code);

// The date and time a serial day number stands for, in the 1900 date system (day 1 is
// 1900-01-01 and day 60 is the 29 February 1900 that spreadsheets count; it reads as
// 1900-02-28) or the 1904 system (day 0 is 1904-01-01). In the 1900 system a serial below 1
// is a time of day alone. nullopt for a negative serial or one past 9999-12-31.
std::optional<CellDate> SerialToCellDate(double serial, bool system1904);

// The serial day number of a cell date in the 1900 date system (the inverse of the above).
double CellDateToSerial(const CellDate& value);

}  // namespace platform::office

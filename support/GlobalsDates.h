#pragma once

#include <string>
#include <string_view>

#include "platform/base/Variant.h"

// Date texts of the Globals module: yyyymmdd for filters ("00000000" for a blank date).
namespace qz::Globals {

// A date from characters 1-4 (year), 5-6 (month), 7-8 (day); later characters are ignored and
// a month or day out of range carries over (month 13 is January of the next year, day 0 the
// last day of the month before). Empty when the text is shorter than 8 characters, a part is
// no number, or the date lies outside the years 1 to 9999.
platform::Variant ParseYYYYMMDD(std::string_view text);
// The value taken as a date, as yyyymmdd with zero-filled year, month and day; "0" for an empty
// value, "00000000" for a blank date. A value that is no date raises 13.
std::string DateToYYYYMMDD(const platform::Variant& value);
// Year * 10000 + month * 100 + day in decimal, the year not zero-filled; "0" for a blank date.
std::string DateToYYYYMMDDNumber(platform::Date date);

}  // namespace qz::Globals

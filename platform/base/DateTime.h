#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Dates are yyyymmdd numbers (0 is blank); times are hhmmss numbers.
using Date = std::int32_t;
using Time = std::int32_t;

inline constexpr Date kBlankDate = 0;

bool IsValidDate(Date date);
bool IsValidTime(Time time);
Date MakeDate(int year, int month, int day);  // 0 when not a real date
int DateYear(Date date);
int DateMonth(Date date);
int DateDay(Date date);
int DaysInMonth(int year, int month);
// Days since 1970-01-01 and back; both need a valid date.
std::int64_t DateToSerial(Date date);
Date SerialToDate(std::int64_t days);
Date AddDays(Date date, int days);
// Same day n months later (or earlier), kept inside the target month.
Date AddMonths(Date date, int months);
// ISO weekday, Monday = 1 .. Sunday = 7.
int Weekday(Date date);
Time MakeTime(int hour, int minute, int second);  // -1 when out of range
// "2026-12-17" and "13:05:09".
std::string DateToIso(Date date);
std::string TimeToText(Time time);
std::optional<Date> DateFromIso(const std::string& text);

}  // namespace platform

/*
 * Converts between packed yyyymmdd or hhmmss numbers, day counts from 1970-01-01, and text. Day
 * arithmetic and weekdays go through the day count, while month arithmetic works on the packed
 * parts directly. Failure is signalled by a return value, not an exception: 0 for a date, -1 for a
 * time, nullopt for parsed text.
 */
#include "platform/base/DateTime.h"

#include <cstdio>

namespace platform {
namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Howard Hinnant's days-from-civil.
std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // Years here start in March, so January and February belong to the year before and a leap day
    // falls at the very end.
    y -= m <= 2;
    // An era is 400 years, or 146097 days; the adjustment for negative years makes the division
    // round down.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 moves the origin from 0000-03-01 to 1970-01-01. For that date y is 1969, era 4, yoe
    // 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 gives 0.
    return std::int64_t{era} * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

int DateYear(Date date) { return date / 10000; }
int DateMonth(Date date) { return (date / 100) % 100; }
int DateDay(Date date) { return date % 100; }

bool IsValidDate(Date date) {
    if (date <= 0) return false;
    int y = DateYear(date), m = DateMonth(date), d = DateDay(date);
    // DaysInMonth gives 0 for a month outside 1 to 12, so a bad month fails here without a test of
    // its own.
    return y >= 1 && y <= 9999 && d >= 1 && d <= DaysInMonth(y, m);
}

bool IsValidTime(Time time) {
    if (time < 0) return false;
    return time / 10000 < 24 && (time / 100) % 100 < 60 && time % 100 < 60;
}

Date MakeDate(int year, int month, int day) {
    Date d = year * 10000 + month * 100 + day;
    return (month >= 1 && month <= 12 && day >= 1 && IsValidDate(d)) ? d : 0;
}

std::int64_t DateToSerial(Date date) {
    return DaysFromCivil(DateYear(date), static_cast<unsigned>(DateMonth(date)),
                         static_cast<unsigned>(DateDay(date)));
}

Date SerialToDate(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days gathered so far, so that dividing by 365 gives the year within the
    // era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March as 0, so 10 and 11 are January and February, which get their
    // calendar year back on the next line.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return static_cast<Date>((y + (m <= 2)) * 10000 + m * 100 + d);
}

Date AddDays(Date date, int days) { return SerialToDate(DateToSerial(date) + days); }

Date AddMonths(Date date, int months) {
    // Counts months from 0 so the division carries years: 20260131 plus 1 gives 24313, hence 2026
    // and month 2, and day 31 is cut to 28.
    int total = DateYear(date) * 12 + (DateMonth(date) - 1) + months;
    int y = total / 12, m = total % 12 + 1;
    int d = DateDay(date);
    if (d > DaysInMonth(y, m)) d = DaysInMonth(y, m);
    return y * 10000 + m * 100 + d;
}

int Weekday(Date date) {
    std::int64_t s = DateToSerial(date);  // 1970-01-01 was a Thursday
    // Adding 7 keeps the remainder from going negative before 1970; adding 3 puts serial 0 on
    // Thursday, as 3 + 1 = 4.
    return static_cast<int>(((s % 7) + 7 + 3) % 7) + 1;
}

Time MakeTime(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return -1;
    return hour * 10000 + minute * 100 + second;
}

std::string DateToIso(Date date) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", DateYear(date) % 10000, DateMonth(date),
                  DateDay(date));
    return buf;
}

std::string TimeToText(Time time) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", (time / 10000) % 100, (time / 100) % 100,
                  time % 100);
    return buf;
}

std::optional<Date> DateFromIso(const std::string& text) {
    int y, m, d;
    char tail;
    // The extra %c catches trailing text: "2026-12-17x" yields four conversions instead of three
    // and is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
    Date date = MakeDate(y, m, d);
    if (date == 0) return std::nullopt;
    return date;
}

}  // namespace platform

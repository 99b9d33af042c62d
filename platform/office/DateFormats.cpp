/*
 * Tells which number formats stand for dates and converts between spreadsheet day serials and
 * CellDate. A serial counts days, with the time of day as its fraction. Both conversions switch
 * their base day at 1 March 1900, because the 1900 system counts a 29 February that year which the
 * calendar lacks; a change to one must be matched in the other.
 */
#include "platform/office/DateFormats.h"

#include <cctype>
#include <cmath>

namespace platform::office {
namespace {

constexpr double kLastSerial1900 = 2958466.0;  // 10000-01-01
constexpr std::int64_t kSecondsPerDay = 86400;

// The format's first section with quoted text, escaped characters and bracketed parts
// removed. Sets elapsed when a bracket holds an elapsed-time part such as [h] or [mm].
std::string FirstSectionLetters(std::string_view code, bool* elapsed) {
    std::string kept;
    for (std::size_t i = 0; i < code.size(); ++i) {
        char c = code[i];
        if (c == ';') break;
        if (c == '"') {
            std::size_t close = code.find('"', i + 1);
            if (close == std::string_view::npos) break;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;  // the next character is shown as it is, or is fill or padding
        } else if (c == '[') {
            std::size_t close = code.find(']', i + 1);
            if (close == std::string_view::npos) break;
            std::string_view inside = code.substr(i + 1, close - i - 1);
            // "[h]" sets the flag; "[Red]" has other letters and is just dropped, so its "d" is
            // not mistaken for a day.
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos)
                *elapsed = true;
            i = close;
        } else {
            kept.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return kept;
}

}  // namespace

bool IsBuiltInDateFormat(int formatId) {
    return (formatId >= 14 && formatId <= 22) || (formatId >= 45 && formatId <= 47);
}

bool IsDateFormatCode(std::string_view code) {
    bool elapsed = false;
    std::string letters = FirstSectionLetters(code, &elapsed);
    // "[h]:mm" measures a duration, which may pass 24 hours, so it is not treated as a date.
    if (elapsed) return false;
    // Literal text is gone by now: 0.00" days" leaves "0.00 " at most and is no date, while
    // "yyyy-mm-dd" is one.
    return letters.find_first_of("dmyhs") != std::string::npos;
}

std::optional<CellDate> SerialToCellDate(double serial, bool system1904) {
    if (!std::isfinite(serial) || serial < 0 || serial >= kLastSerial1900) return std::nullopt;
    // Rounding to whole seconds before splitting lets the carry reach the day: 1.999999 gives
    // 172800 seconds, which is day 2 at 00:00:00.
    std::int64_t seconds = std::llround(serial * static_cast<double>(kSecondsPerDay));
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t second = seconds % kSecondsPerDay;
    Time time = MakeTime(static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
                         static_cast<int>(second % 60));
    // Day 0 of the 1900 system is a time of day alone; in the 1904 system it is 1 January 1904.
    if (!system1904 && days == 0) return CellDate{kBlankDate, time};
    // Serial 1 is 1899-12-31 plus 1, or 1900-01-01. From 61 on the base moves back a day, so 61
    // gives 1900-03-01.
    std::int64_t base = system1904 ? DateToSerial(MakeDate(1904, 1, 1))
                                   : DateToSerial(MakeDate(1899, 12, days < 61 ? 31 : 30));
    // Serial 60 thus shares 28 February with serial 59.
    if (!system1904 && days == 60) days = 59;  // the 29 February 1900 that never was
    Date date = SerialToDate(base + days);
    // The later 1904 base can carry a serial below the limit past the year 9999.
    if (!IsValidDate(date)) return std::nullopt;
    return CellDate{date, time};
}

double CellDateToSerial(const CellDate& value) {
    // The time is an hhmmss integer: 134510 gives 13 * 3600 + 45 * 60 + 10 = 49510 seconds.
    double fraction = static_cast<double>((value.time / 10000) * 3600 +
                                          (value.time / 100 % 100) * 60 + value.time % 100) /
                      static_cast<double>(kSecondsPerDay);
    if (value.date == kBlankDate) return fraction;
    const Date firstOfMarch1900 = MakeDate(1900, 3, 1);
    // The result is in the 1900 system: 1900-02-28 gives 59 and 1900-03-01 gives 61, so 60 does
    // not come out.
    std::int64_t base = DateToSerial(MakeDate(1899, 12, value.date < firstOfMarch1900 ? 31 : 30));
    return static_cast<double>(DateToSerial(value.date) - base) + fraction;
}

}  // namespace platform::office

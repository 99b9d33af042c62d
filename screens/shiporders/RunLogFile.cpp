/*
 * Appends time-stamped, indented entries to log files in one folder, opening the file anew for
 * each entry.
 */
#include "screens/shiporders/RunLogFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace qz {

namespace {

// Pads with zeros to the width: 7 at width 2 gives "07".
std::string Digits(long value, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*ld", width, value);
    return buffer;
}

// "yyyy-mm-dd hh:mm:ss" of a date yyyymmdd and a time hhmmss.
std::string Stamp(platform::Date date, platform::Time time) {
    const long d = static_cast<long>(date);
    // 93005 splits into 9, 30 and 5, giving "09:30:05".
    const long t = static_cast<long>(time);
    return Digits(d / 10000, 4) + "-" + Digits(d / 100 % 100, 2) + "-" + Digits(d % 100, 2) + " " +
           Digits(t / 10000, 2) + ":" + Digits(t / 100 % 100, 2) + ":" + Digits(t % 100, 2);
}

}  // namespace

// The date is fixed here, so file names stay the same past midnight while entries carry the
// current date.
RunLogFile::RunLogFile(std::string folder, std::shared_ptr<const platform::os::Clock> clock)
    : folder_(std::move(folder)), clock_(std::move(clock)), openedOn_(clock_->Today()) {}

std::string RunLogFile::getLogFileName(const std::string& sPrefix, const std::string& sSuffix) {
    return sPrefix + Digits(static_cast<long>(openedOn_), 8) + sSuffix + ".log";
}

std::string RunLogFile::PathOf(const std::string& logFile) const {
    return (std::filesystem::path(folder_) / logFile).string();
}

void RunLogFile::WriteLog(std::int16_t iLevel, const std::string& sLogFile, const std::string& sLogEntry) {
    // A folder that cannot be created shows up as a failed open, and the entry is dropped
    // silently.
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    // Binary mode keeps the explicit "\r\n" from being translated.
    std::ofstream file(PathOf(sLogFile), std::ios::app | std::ios::binary);
    if (!file) return;
    // Level 2 indents by 8 spaces, 0 or less by none.
    const std::string indent(static_cast<size_t>(iLevel > 0 ? iLevel * 4 : 0), ' ');
    file << Stamp(clock_->Today(), clock_->Now()) << ' ' << indent << sLogEntry << "\r\n";
}

}  // namespace qz

#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Variant.h"

namespace platform::ui {
struct UiServices;
}

namespace qz {

// The per-user saved properties the range engine reads and writes (the session wrapper's
// property store). A missing store reads as the default and ignores writes.
class RangeSettings {
  public:
    virtual ~RangeSettings() = default;
    // The saved text, trailing blanks removed; sDefault when nothing is saved.
    virtual std::string GetProperty(const std::string& keyword, const std::string& sDefault) = 0;
    virtual void SetProperty(const std::string& keyword, const std::string& sProperty) = 0;
    virtual void ClearProperty(const std::string& keyword) = 0;
    // The saved value as bytes; false when nothing is saved.
    virtual bool GetPropertyArray(const std::string& keyword, platform::Bytes& aSetting) = 0;
    // Removes the grid layout: keyword + "_O", "_V" and "_W".
    void ClearGridProperties(const std::string& keyword) {
        ClearProperty(keyword + "_O");
        ClearProperty(keyword + "_V");
        ClearProperty(keyword + "_W");
    }
};

// The run log files of the opened screen: their names and the lines appended to them.
class RangeLog {
  public:
    virtual ~RangeLog() = default;
    // prefix, the computer's date as yyyymmdd, suffix, ".log".
    virtual std::string getLogFileName(const std::string& sPrefix, const std::string& sSuffix) = 0;
    // Appends one line (date and time, a blank, four blanks per level, the entry); a line that
    // cannot be written is lost without a message.
    virtual void WriteLog(std::int16_t iLevel, const std::string& sLogFile,
                          const std::string& sLogEntry) = 0;
    // The lines (level and entry) appended in that order, at once where the log can.
    virtual void WriteLogLines(const std::string& sLogFile,
                               const std::vector<std::pair<int, std::string>>& lines) {
        for (const auto& [level, entry] : lines)
            WriteLog(static_cast<std::int16_t>(level), sLogFile, entry);
    }
    // The lines of the file as written (without line ends); none when it cannot be read.
    virtual std::vector<std::string> LogFileLines(const std::string& /*sLogFile*/) { return {}; }
};

// What a range engine is given by its screen; none is owned and any may be missing.
struct RangeServices {
    RangeSettings* settings = nullptr;
    RangeLog* log = nullptr;
    platform::ui::UiServices* ui = nullptr;
};

}  // namespace qz

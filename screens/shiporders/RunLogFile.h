#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/os/Clock.h"
#include "range/RangeServices.h"

namespace qz {

// The run log files of one opened screen: they lie in `folder` (created on the first line);
// each line is the date and time, a blank, four blanks per level and the entry. The date in the
// file name is the clock's date when the object was made, so every run of the opened screen
// appends to the same file. A line that cannot be written is lost without a message.
class RunLogFile : public RangeLog {
public:
    RunLogFile(std::string folder, std::shared_ptr<const platform::os::Clock> clock);

    std::string getLogFileName(const std::string& sPrefix, const std::string& sSuffix) override;
    void WriteLog(std::int16_t iLevel, const std::string& sLogFile, const std::string& sLogEntry) override;

    const std::string& Folder() const { return folder_; }
    // The full path of a log file name that getLogFileName gave.
    std::string PathOf(const std::string& logFile) const;

private:
    std::string folder_;
    std::shared_ptr<const platform::os::Clock> clock_;
    platform::Date openedOn_;
};

}  // namespace qz

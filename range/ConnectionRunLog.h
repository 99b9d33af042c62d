/*
 * Adapts the session connection to the range engine's log interface: naming and writing go
 * straight to the connection, while reading back is done by this class from the file on the
 * connection's log path.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "frame/AccpacConnection.h"
#include "range/RangeServices.h"

namespace qz {

// The range engine's run log through the session wrapper's log files. The connection must
// outlive it.
class ConnectionRunLog : public RangeLog {
  public:
    explicit ConnectionRunLog(AccpacConnection& connection) : connection_(&connection) {}

    std::string getLogFileName(const std::string& sPrefix, const std::string& sSuffix) override {
        return connection_->getLogFileName(sPrefix, sSuffix);
    }
    void WriteLog(std::int16_t iLevel, const std::string& sLogFile,
                  const std::string& sLogEntry) override {
        connection_->WriteLog(iLevel, sLogFile, sLogEntry);
    }
    void WriteLogLines(const std::string& sLogFile,
                       const std::vector<std::pair<int, std::string>>& lines) override {
        connection_->WriteLogLines(sLogFile, lines);
    }
    // An empty list can mean an empty file or one that could not be read.
    std::vector<std::string> LogFileLines(const std::string& sLogFile) override;

  private:
    // Not owned, and never null because the constructor takes a reference.
    AccpacConnection* connection_;
};

}  // namespace qz

/*
 * Reads a run log back as lines, giving an empty list when the file does not open or an exception
 * interrupts the reading.
 */
#include "range/ConnectionRunLog.h"

#include <fstream>

namespace qz {

std::vector<std::string> ConnectionRunLog::LogFileLines(const std::string& sLogFile) {
    std::vector<std::string> lines;
    try {
        std::ifstream file(AccpacConnection::appendPath(connection_->getLogPath(), sLogFile),
                           std::ios::binary);
        std::string line;
        while (std::getline(file, line)) {
            // Binary mode can leave the carriage return of a CRLF line end in place.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
        }
    } catch (...) {
        lines.clear();
    }
    return lines;
}

}  // namespace qz

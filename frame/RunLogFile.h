#pragma once

#include <string>
#include <string_view>

namespace qz {

// A run log file held open for appending while a run writes to it. Each Append is one write
// of whole lines: lines of other programs appending to the same file never land inside them,
// and they are in the file as soon as the call returns.
class RunLogFile {
  public:
    RunLogFile() = default;
    RunLogFile(const RunLogFile&) = delete;
    RunLogFile& operator=(const RunLogFile&) = delete;
    ~RunLogFile() { Close(); }

    // Appends text to the file at path, opening (and creating) it unless it is the one open.
    // False when it could not be written; the file is closed then.
    bool Append(const std::string& path, std::string_view text);
    void Close();

  private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace qz

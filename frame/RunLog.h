#pragma once

#include <string>
#include <string_view>

namespace platform::os {
class Clock;
}

namespace qz {

class RunLogFile;

// The run log files of a screen: names of prefix, yyyymmdd and suffix; lines of "date time" +
// one blank + four blanks per indent level + the entry. An entry can never start or fake a new
// line: its line breaks and other control characters are written as blanks.
class RunLog {
  public:
    // The clock must outlive the log.
    explicit RunLog(const platform::os::Clock& clock) : clock_(&clock) {}

    // prefix + today as yyyymmdd + suffix + ".log".
    std::string FileName(std::string_view prefix, std::string_view suffix) const;
    // Four blanks per level; none for 0 or less.
    static std::string Indent(int level);
    // The line as written, without its line end.
    std::string Line(int level, std::string_view entry) const;
    // "date time" of now, as a line starts with it.
    std::string Stamp() const;
    // Appends to text the line as written, stamped `stamp`, and its "\r\n".
    static void AppendLine(std::string& text, std::string_view stamp, int level,
                           std::string_view entry);
    // Appends one line to the file in folder (opened and closed for it), creating every missing
    // folder level and the file.
    // False (and the reason in *error) when the line could not be written.
    bool Append(const std::string& folder, const std::string& fileName, int level,
                std::string_view entry, std::string* error = nullptr) const;
    // Appends lines (each a Line and its "\r\n") in one write through file, which stays open
    // for the next ones; creates every missing folder level and the file.
    static bool AppendLines(RunLogFile& file, const std::string& folder,
                            const std::string& fileName, std::string_view lines,
                            std::string* error = nullptr);
    // The entry with line breaks and control characters as blanks.
    static std::string OneLine(std::string_view entry);
    // Appends OneLine(entry) to text.
    static void AppendOneLine(std::string& text, std::string_view entry);

  private:
    const platform::os::Clock* clock_;
};

}  // namespace qz

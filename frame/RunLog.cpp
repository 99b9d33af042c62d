/*
 * Builds dated log file names and stamped one-line entries, and appends them to disk. AppendLine
 * is the single place where a line is put together: Line and Append both go through it, and it
 * sends the entry through AppendOneLine to remove line breaks. Append writes one line through a
 * file of its own, while AppendLines takes a file the caller keeps open; both share the same
 * folder creation and error texts.
 */
#include "frame/RunLog.h"

#include <cstdio>

#include "frame/RunLogFile.h"
#include "platform/erp/Locale.h"
#include "platform/os/Clock.h"
#include "platform/os/FileSystem.h"
#include "support/GlobalsPaths.h"

namespace qz {

namespace {

// UTF-8 line breaks a text viewer may honour besides CR and LF: NEL, LINE and PARAGRAPH SEPARATOR.
bool StartsUnicodeLineBreak(std::string_view text, size_t at, size_t* length) {
    // The length is set only when a break is found, so the caller must preset it.
    const auto rest = text.substr(at);
    if (rest.starts_with("\xC2\x85")) {
        *length = 2;
        return true;
    }
    if (rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9")) {
        *length = 3;
        return true;
    }
    return false;
}

}  // namespace

std::string RunLog::FileName(std::string_view prefix, std::string_view suffix) const {
    char date[16];
    const platform::Date today = clock_->Today();
    std::snprintf(date, sizeof date, "%04d%02d%02d", platform::DateYear(today),
                  platform::DateMonth(today), platform::DateDay(today));
    return std::string(prefix) + date + std::string(suffix) + ".log";
}

std::string RunLog::Indent(int level) {
    return level > 0 ? std::string(static_cast<size_t>(level) * 4, ' ') : "";
}

std::string RunLog::OneLine(std::string_view entry) {
    std::string line;
    AppendOneLine(line, entry);
    return line;
}

// Plain runs of the entry go in whole.
void RunLog::AppendOneLine(std::string& text, std::string_view entry) {
    // Start of the run not yet copied; everything before it is already in text.
    size_t plain = 0;
    for (size_t i = 0; i < entry.size(); ++i) {
        const auto c = static_cast<unsigned char>(entry[i]);
        size_t length = 1;
        // Tabs are kept. Bytes from 0x80 up are replaced only where they begin one of the Unicode
        // breaks, so other UTF-8 characters pass through whole. A CR LF pair becomes two blanks, a
        // three-byte separator just one.
        const bool blank = (c < 0x20 && c != '\t') || c == 0x7F ||
                           (c >= 0x80 && StartsUnicodeLineBreak(entry, i, &length));
        if (!blank) continue;
        text.append(entry.substr(plain, i - plain));
        text += ' ';
        // The loop adds the last step itself: a three-byte break at index 4 moves i to 6, the next
        // run starts at 7, and the loop goes on there.
        i += length - 1;
        plain = i + 1;
    }
    // Copies what follows the last break, or the whole entry when there was none.
    text.append(entry.substr(plain));
}

std::string RunLog::Stamp() const {
    const auto& locale = platform::erp::Locale::Default();
    return locale.FormatDate(clock_->Today()) + " " + locale.FormatTime(clock_->Now());
}

void RunLog::AppendLine(std::string& text, std::string_view stamp, int level,
                        std::string_view entry) {
    text += stamp;
    text += ' ';
    if (level > 0) text.append(static_cast<size_t>(level) * 4, ' ');
    AppendOneLine(text, entry);
    text += "\r\n";
}

std::string RunLog::Line(int level, std::string_view entry) const {
    std::string line;
    AppendLine(line, Stamp(), level, entry);
    // Takes off the two characters of the "\r\n" that AppendLine has just added.
    line.resize(line.size() - 2);
    return line;
}

bool RunLog::Append(const std::string& folder, const std::string& fileName, int level,
                    std::string_view entry, std::string* error) const {
    // Local to the call, so its destructor closes the log file on return.
    RunLogFile file;
    std::string line;
    AppendLine(line, Stamp(), level, entry);
    return AppendLines(file, folder, fileName, line, error);
}

// The folder is looked at only when the file cannot be opened, so lines cost one write.
bool RunLog::AppendLines(RunLogFile& file, const std::string& folder, const std::string& fileName,
                         std::string_view lines, std::string* error) {
    const std::string path = Globals::JoinPath(folder, fileName);
    if (file.Append(path, lines)) return true;
    if (!platform::os::FolderExists(folder)) {
        std::string reason;
        if (!platform::os::CreateFolders(folder, &reason)) {
            if (error != nullptr)
                *error = "The log folder " + folder + " could not be created: " + reason;
            return false;
        }
        // A second try makes sense only once the folder has been created; when it already existed,
        // the first failure is final.
        if (file.Append(path, lines)) return true;
    }
    if (error != nullptr) *error = "The log file " + path + " could not be written.";
    return false;
}

}  // namespace qz

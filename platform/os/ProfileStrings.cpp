/*
 * Reads or changes one INI file per call, with nothing cached between calls. Reading parses the
 * file, looks up a value or a list of names and cuts it to the buffer size. Writing checks the
 * names first, edits an IniDocument and hands its text to WriteFileAtomically only when it differs
 * from what was read.
 */
#include "platform/os/ProfileStrings.h"

#include "platform/base/Text.h"
#include "platform/os/FileSystem.h"
#include "platform/os/IniDocument.h"

namespace platform::os {

namespace {

std::optional<IniDocument> ReadDocument(const std::filesystem::path& file) {
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text) return std::nullopt;
    return IniDocument::Parse(*text, file.string());
}

std::string TrimTrailingBlanks(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

std::string_view WithoutQuotes(std::string_view value) {
    // Two characters are needed, or a lone quote would match itself; quotes inside the outer pair
    // stay.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::string CutText(std::string_view text, std::size_t bufferSize) {
    // bufferSize is unsigned, so 0 - 1 would wrap to a huge limit.
    if (bufferSize == 0) return {};
    return std::string(Utf8Prefix(text, bufferSize - 1));
}

std::string CutList(const std::vector<std::string>& names, std::size_t bufferSize) {
    std::string list;
    for (const std::string& name : names) list += name + '\0';
    // Names ab and c make a list of 5 characters and fit a buffer of 6. A buffer of 5 keeps 3,
    // "ab" and its NUL, as two places go to the closing NULs.
    if (Utf8Length(list) + 1 <= bufferSize) return list;  // the list and its final NUL fit
    return bufferSize < 2 ? std::string() : std::string(Utf8Prefix(list, bufferSize - 2));
}

bool BreaksLine(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool SafeToWrite(std::string_view section, std::optional<std::string_view> key,
                 std::optional<std::string_view> value) {
    if (BreaksLine(section) || section.find(']') != std::string_view::npos) return false;
    // Such a key would not read back: '=' splits it early, ';' makes the line a comment and '[' a
    // section line.
    if (key && (BreaksLine(*key) || key->find('=') != std::string_view::npos || key->empty() ||
                key->front() == ';' || key->front() == '[')) {
        return false;
    }
    return !value || !BreaksLine(*value);
}

}  // namespace

std::string GetPrivateProfileString(std::optional<std::string_view> section,
                                    std::optional<std::string_view> key,
                                    std::string_view defaultText, const std::filesystem::path& file,
                                    std::size_t bufferSize) {
    std::string fallback = CutText(TrimTrailingBlanks(defaultText), bufferSize);
    std::optional<IniDocument> document = ReadDocument(file);
    if (!document) return fallback;
    if (!section) return CutList(document->SectionNames(), bufferSize);
    if (!key) {
        std::optional<std::vector<std::string>> keys = document->KeyNames(*section);
        // A section that exists without keys gives an empty list, not the default.
        return keys ? CutList(*keys, bufferSize) : fallback;
    }
    std::optional<std::string> value = document->Value(*section, *key);
    // Quotes go before the cut, so they take no room in the buffer.
    return value ? CutText(WithoutQuotes(*value), bufferSize) : fallback;
}

bool WritePrivateProfileString(std::optional<std::string_view> section,
                               std::optional<std::string_view> key,
                               std::optional<std::string_view> value,
                               const std::filesystem::path& file) {
    if (!section || !SafeToWrite(*section, key, value)) return false;
    bool deleting = !key || !value;
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text) {
        // Going on would replace the whole file with just the new entry.
        if (FileExists(file)) return false;  // there but unreadable
        if (deleting) return true;
        text = std::string();
    }
    IniDocument document = IniDocument::Parse(*text, file.string());
    if (!key) {
        document.DeleteSection(*section);
    } else if (!value) {
        document.DeleteKey(*section, *key);
    } else {
        document.SetValue(*section, *key, *value);
    }
    std::string updated = document.Text();
    // Deleting a key that is not there can leave the text as it was; the file is then not written.
    return updated == *text || WriteFileAtomically(file, updated);
}

std::vector<std::string> ProfileFileProblems(const std::filesystem::path& file) {
    std::optional<IniDocument> document = ReadDocument(file);
    return document ? document->Problems() : std::vector<std::string>();
}

}  // namespace platform::os

/*
 * Holds an INI file as a list of classified lines and answers lookups by scanning it. Parse cuts
 * the text into lines and Classify sorts each one, told whether a section is open. FindSection,
 * SectionEnd and FindKey then turn names into line indexes, on which reading, changing and
 * deleting are built. lines_.size() stands for not found, so an index must be tested before use,
 * and an insert or erase makes earlier indexes stale. Text() joins the stored lines again, so
 * comments and skipped lines survive a change.
 */
#include "platform/os/IniDocument.h"

#include <algorithm>

#include "platform/os/TextCase.h"

namespace platform::os {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The first spelling is kept: Path followed by PATH lists Path alone.
void AddDistinct(std::vector<std::string>& names, const std::string& name) {
    bool seen = std::any_of(names.begin(), names.end(),
                            [&](const std::string& other) { return EqualsNoCase(other, name); });
    if (!seen) names.push_back(name);
}

}  // namespace

IniDocument::Line IniDocument::Classify(std::string_view text, bool inSection,
                                        std::string* problem) {
    Line line{std::string(text), Kind::kOther, {}, {}};
    std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty() || trimmed.front() == ';') return line;
    if (trimmed.front() == '[') {
        std::size_t close = trimmed.find(']');
        if (close == std::string_view::npos) {
            *problem = "section line without a closing ']'";
            line.kind = Kind::kBrokenSection;
            return line;
        }
        line.kind = Kind::kSection;
        // Text after the first ']' is ignored: "[ a ] x" names section a.
        line.name = std::string(TrimBlanks(trimmed.substr(1, close - 1)));
        return line;
    }
    std::size_t equals = trimmed.find('=');
    // Only the first '=' splits, so "a=b=c" has key a and value b=c.
    std::string_view key = equals == std::string_view::npos ? std::string_view()
                                                            : TrimBlanks(trimmed.substr(0, equals));
    if (equals == std::string_view::npos) {
        *problem = "line without '='";
    } else if (key.empty()) {
        *problem = "entry without a key name";
    } else if (!inSection) {
        *problem = "entry outside a section";
    } else {
        line.kind = Kind::kEntry;
        line.name = std::string(key);
        line.value = std::string(TrimBlanks(trimmed.substr(equals + 1)));
        return line;
    }
    line.kind = Kind::kBroken;
    return line;
}

IniDocument IniDocument::Parse(std::string_view text, const std::string& fileName) {
    IniDocument document;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        document.byteOrderMark_ = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    // The first line end decides which one Text() writes after every line; a text without any
    // keeps the default.
    std::size_t firstEnd = text.find('\n');
    if (firstEnd != std::string_view::npos && firstEnd > 0 && text[firstEnd - 1] == '\r') {
        document.lineEnd_ = "\r\n";
    }
    bool inSection = false;
    int number = 0;
    // Nothing is left after a final line end, so it adds no line: "a\n" gives one line, which
    // Text() writes back as "a\n".
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        ++number;
        std::string problem;
        Line line = Classify(raw, inSection, &problem);
        if (line.kind == Kind::kSection || line.kind == Kind::kBrokenSection) {
            // A broken section line closes the open section, so the entries after it are not taken
            // for those of the section before.
            inSection = line.kind == Kind::kSection;
        }
        if (!problem.empty()) {
            document.problems_.push_back("INI file '" + fileName + "', line " +
                                         std::to_string(number) + ": " + problem +
                                         "; the line is skipped");
        }
        document.lines_.push_back(std::move(line));
    }
    return document;
}

std::size_t IniDocument::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::kSection && EqualsNoCase(lines_[i].name, section)) return i;
    }
    return lines_.size();
}

std::size_t IniDocument::SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    // Stopping at a broken section line too keeps this in step with Parse, where that line ends
    // the section.
    while (i < lines_.size() && lines_[i].kind != Kind::kSection &&
           lines_[i].kind != Kind::kBrokenSection) {
        ++i;
    }
    return i;
}

std::size_t IniDocument::FindKey(std::size_t header, std::string_view key) const {
    std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::kEntry && EqualsNoCase(lines_[i].name, key)) return i;
    }
    // The file's line count rather than end, as end may be a real line: the next header.
    return lines_.size();
}

std::vector<std::string> IniDocument::SectionNames() const {
    std::vector<std::string> names;
    for (const Line& line : lines_) {
        if (line.kind == Kind::kSection) AddDistinct(names, line.name);
    }
    return names;
}

std::optional<std::vector<std::string>> IniDocument::KeyNames(std::string_view section) const {
    std::size_t header = FindSection(section);
    // A section without keys gives an empty list, so nullopt means only that the section is
    // missing.
    if (header == lines_.size()) return std::nullopt;
    std::vector<std::string> names;
    for (std::size_t i = header + 1; i < SectionEnd(header); ++i) {
        if (lines_[i].kind == Kind::kEntry) AddDistinct(names, lines_[i].name);
    }
    return names;
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
    std::size_t header = FindSection(section);
    if (header == lines_.size()) return std::nullopt;
    std::size_t line = FindKey(header, key);
    if (line == lines_.size()) return std::nullopt;
    return lines_[line].value;
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    // The whole line is rebuilt, so a replaced entry loses its blanks and takes the new spelling
    // of the key.
    Line entry{std::string(key) + "=" + std::string(value), Kind::kEntry, std::string(key),
               std::string(value)};
    std::size_t header = FindSection(section);
    if (header == lines_.size()) {
        lines_.push_back(
            Line{"[" + std::string(section) + "]", Kind::kSection, std::string(section), {}});
        lines_.push_back(std::move(entry));
        return;
    }
    std::size_t existing = FindKey(header, key);
    if (existing != lines_.size()) {
        lines_[existing] = std::move(entry);
        return;
    }
    std::size_t insertAt = SectionEnd(header);
    // Steps back over blank lines so that the entry joins the others. With the header at 0, an
    // entry at 1, a blank line at 2 and the next header at 3, insertAt goes from 3 to 2. Comments
    // are kOther too, hence the test for empty text; the lower bound keeps the header above the
    // entry.
    while (insertAt > header + 1 && lines_[insertAt - 1].kind == Kind::kOther &&
           TrimBlanks(lines_[insertAt - 1].text).empty()) {
        --insertAt;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(entry));
}

void IniDocument::DeleteKey(std::string_view section, std::string_view key) {
    std::size_t header = FindSection(section);
    if (header == lines_.size()) return;
    std::size_t line = FindKey(header, key);
    if (line != lines_.size()) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line));
}

void IniDocument::DeleteSection(std::string_view section) {
    std::size_t header = FindSection(section);
    if (header == lines_.size()) return;
    // The end is exclusive, so a following header, broken or not, stays.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
}

std::string IniDocument::Text() const {
    std::string text = byteOrderMark_ ? std::string(kByteOrderMark) : std::string();
    for (const Line& line : lines_) text += line.text + lineEnd_;
    return text;
}

}  // namespace platform::os

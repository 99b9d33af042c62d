#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::os {

// The lines of one INI file, read as the platform's profile routines read them: sections
// "[name]", entries "key=value" (blanks around both trimmed), comments starting with ";".
// Section and key names compare without case; the first section or key of a name counts.
// Lines that are none of these (no "=", no closing "]", an entry outside a section, an empty
// key) are kept as they are, ignored when reading, and listed in Problems(). A section line
// without its "]" ends the section before it; the entries after it belong to no section.
// Changes keep every other line of the file unchanged.
class IniDocument {
  public:
    static IniDocument Parse(std::string_view text, const std::string& fileName);

    // Distinct section names in file order.
    std::vector<std::string> SectionNames() const;
    // Distinct key names of the section in file order; nullopt when there is no such section.
    std::optional<std::vector<std::string>> KeyNames(std::string_view section) const;
    // The value as written after "=", trimmed; nullopt when the section or key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Replaces the key's line, or adds the key after the section's last line, or adds the
    // section at the end of the file.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    void DeleteKey(std::string_view section, std::string_view key);
    // Removes the section's header and every line up to the next section.
    void DeleteSection(std::string_view section);

    std::string Text() const;
    // "INI file 'a.ini', line 4: ..." for every line that was skipped.
    const std::vector<std::string>& Problems() const { return problems_; }

  private:
    enum class Kind { kOther, kSection, kBrokenSection, kEntry, kBroken };
    struct Line {
        std::string text;
        Kind kind = Kind::kOther;
        std::string name;   // section or key name
        std::string value;  // entry value
    };

    static Line Classify(std::string_view text, bool inSection, std::string* problem);
    // Index of the section's header line, or lines_.size().
    std::size_t FindSection(std::string_view section) const;
    // One past the section's last line.
    std::size_t SectionEnd(std::size_t header) const;
    std::size_t FindKey(std::size_t header, std::string_view key) const;

    std::vector<Line> lines_;
    std::vector<std::string> problems_;
    std::string lineEnd_ = "\n";
    bool byteOrderMark_ = false;
};

}  // namespace platform::os

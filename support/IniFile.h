#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Variant.h"

namespace qz {

// Access to one INI file through the platform's profile-string routines. Set Path, Section,
// key and Default, then ask; every operation opens the file, does its work and is done. Nothing
// throws: missing files, sections and keys answer Default; write failures show in
// LastReturnCode and SUCCESS. Lines the routines cannot read are kept as they are and listed
// by FileProblems().
class IniFile {
  public:
    std::string Path;
    std::string Section;
    std::string key;
    std::string Default;

    std::int32_t LastReturnCode() const { return lastReturnCode_; }
    bool SUCCESS() const { return lastReturnCode_ != 0; }

    // The key's text in Section (cut to 8,191 characters), or Default when missing.
    std::string Value() const;
    // Writes the text (without NUL characters) as the key's value; the file, section and key are
    // created when missing.
    void SetValue(std::string_view text);
    void DeleteKey();
    void DeleteSection();
    // The key names of Section / the section names of the file, each followed by a NUL.
    std::string INISection() const;
    std::string Sections() const;
    // The names in file order (sKey[0] is the first); iCount their number.
    void EnumerateCurrentSection(std::vector<std::string>& sKey, int& iCount) const;
    void EnumerateAllSections(std::vector<std::string>& sSections, int& iCount) const;
    // True when Value, upper-cased, is exactly "YES", "TRUE" or "1".
    bool BooleanValue() const;
    // sString as a 32-bit integer (halves to even), or lDefault when it is no number or out of
    // range.
    static std::int32_t CLngDefault(const platform::Variant& sString, std::int32_t lDefault);
    // Sets Path; creates an empty file when none exists. False when that fails.
    bool Create(const std::string& sPath);
    // "INI file '...', line n: ..." for every line of the file that reading skips.
    std::vector<std::string> FileProblems() const;

  private:
    void Write(const char* section, const std::string* keyName, const std::string* text);

    std::int32_t lastReturnCode_ = 0;
};

}  // namespace qz

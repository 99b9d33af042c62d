/*
 * Reads and changes single values of an INI file by handing Path, Section, key and Default to the
 * platform's profile-string calls, so these fields must be set before an operation that uses them.
 * Setting and deleting pass through one private writer, which alone sets the return code; reading
 * and Create leave it as it was. The enumerators fetch a NUL-separated list and split it into
 * names.
 */
#include "support/IniFile.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/base/Text.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProfileStrings.h"

namespace qz {
namespace {

// Empty pieces are skipped, and a last name without its closing NUL still counts.
void SplitNames(const std::string& list, std::vector<std::string>& names, int& count) {
    names.clear();
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t nul = list.find('\0', start);
        if (nul == std::string::npos) nul = list.size();
        if (nul > start) names.push_back(list.substr(start, nul - start));
        start = nul + 1;
    }
    count = static_cast<int>(names.size());
}

}  // namespace

std::string IniFile::Value() const {
    return platform::os::GetPrivateProfileString(Section, key, Default, Path);
}

// A null pointer becomes nullopt, which differs from an empty text: no text deletes the key and no
// key deletes the section, while an empty text is passed on as a value.
void IniFile::Write(const char* section, const std::string* keyName, const std::string* text) {
    std::optional<std::string_view> sectionName;
    if (section != nullptr) sectionName = section;
    std::optional<std::string_view> keyView;
    if (keyName != nullptr) keyView = *keyName;
    std::optional<std::string_view> textView;
    if (text != nullptr) textView = *text;
    bool written = platform::os::WritePrivateProfileString(sectionName, keyView, textView, Path);
    lastReturnCode_ = written ? 1 : 0;
}

void IniFile::SetValue(std::string_view text) {
    std::string clean(text);
    clean.erase(std::remove(clean.begin(), clean.end(), '\0'), clean.end());
    Write(Section.c_str(), &key, &clean);
}

void IniFile::DeleteKey() { Write(Section.c_str(), &key, nullptr); }

void IniFile::DeleteSection() { Write(Section.c_str(), nullptr, nullptr); }

std::string IniFile::INISection() const {
    return platform::os::GetPrivateProfileString(Section, std::nullopt, Default, Path);
}

std::string IniFile::Sections() const {
    return platform::os::GetPrivateProfileString(std::nullopt, std::nullopt, Default, Path);
}

void IniFile::EnumerateCurrentSection(std::vector<std::string>& sKey, int& iCount) const {
    SplitNames(INISection(), sKey, iCount);
}

void IniFile::EnumerateAllSections(std::vector<std::string>& sSections, int& iCount) const {
    SplitNames(Sections(), sSections, iCount);
}

// Default takes part: with Default "1" a missing key answers true.
bool IniFile::BooleanValue() const {
    const std::string value = platform::AsciiUpper(Value());
    return value == "YES" || value == "TRUE" || value == "1";
}

std::int32_t IniFile::CLngDefault(const platform::Variant& sString, std::int32_t lDefault) {
    try {
        return sString.ToInt32();
    } catch (...) {
        return lDefault;
    }
}

// Path stays set even when creating fails; an existing file is left untouched.
bool IniFile::Create(const std::string& sPath) {
    Path = sPath;
    if (platform::os::FileExists(Path)) return true;
    return platform::os::WriteFileAtomically(Path, "");
}

std::vector<std::string> IniFile::FileProblems() const {
    return platform::os::ProfileFileProblems(Path);
}

}  // namespace qz

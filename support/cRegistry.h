#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Variant.h"

namespace platform::os {
class Registry;
}

namespace qz {

// Access to the registry: set ClassKey, SectionKey and ValueKey, then ask. Nothing is held open
// between calls. Reads of missing keys or values answer Default and false; the members that
// change the registry raise 26001 when they fail, EnumerateSections raises -2147194454 when the
// registry cannot be read.
class cRegistry {
  public:
    static constexpr long kErrorRegistry = 26001;
    static constexpr long kErrorEnumerate = -2147194454L;

    // deliverableName starts the source of raised failures ("<name>.cRegistry").
    explicit cRegistry(platform::os::Registry& registry, std::string deliverableName = "QZ");

    std::int32_t ClassKey = 0;
    std::string SectionKey;
    std::string ValueKey;
    std::int32_t ValueType = 0;
    platform::Variant Default;

    bool KeyExists() const;
    // By type: DWORD (big-endian ones in machine order) as 32-bit integer; SZ and MULTI_SZ as
    // text (a multi-string keeps its NUL separators and final NUL); EXPAND_SZ expanded; others as
    // bytes. Sets ValueType to the type found; Default when the key or value cannot be read.
    platform::Variant Value();
    // Creates or opens SectionKey and writes ValueKey by ValueType (see the implementation notes).
    void SetValue(const platform::Variant& newValue);
    platform::Variant ValueEx(std::int32_t eKey, const std::string& sSectionKey,
                              const std::string& sValueKey, std::int32_t eValueType,
                              const platform::Variant& vDefault);
    void SetValueEx(std::int32_t eKey, const std::string& sSectionKey, const std::string& sValueKey,
                    std::int32_t eValueType, const platform::Variant& vDefault,
                    const platform::Variant& newValue);

    bool CreateKey();
    bool DeleteKey();
    bool DeleteValue();
    // Subkey names of SectionKey in the registry's order (sSect[0] is the first); true also when
    // the key does not exist.
    bool EnumerateSections(std::vector<std::string>& sSect, int& iSectCount);
    // Value names of SectionKey; always true (none when the key cannot be opened).
    bool EnumerateValues(std::vector<std::string>& sKeyNames, int& iKeyCount);

    // Registers a file type under HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE\SOFTWARE\Classes.
    void CreateEXEAssociation(std::string sExePath, const std::string& sClassName,
                              const std::string& sClassDescription, const std::string& sAssociation,
                              const std::string& sOpenMenuText, bool bSupportPrint,
                              const std::string& sPrintMenuText, bool bSupportNew,
                              const std::string& sNewMenuText, bool bSupportInstall,
                              const std::string& sInstallMenuText, std::int32_t lDefaultIconIndex);
    // For each (name, text, command) triple: the shell verb's text and its command.
    void CreateAdditionalEXEAssociations(const std::string& sClassName,
                                         const std::vector<std::string>& vItems);
    // Writes text as ValueKey of SectionKey under both class roots; SectionKey is kept, ClassKey
    // ends as HKEY_LOCAL_MACHINE.
    void SetClassesValue(const std::string& text);

    static std::int32_t SwapEndian(std::int32_t value);
    // Every %NAME% replaced by the environment variable NAME; unknown names stay as they are.
    static std::string ExpandEnvStrings(std::string_view text);

  private:
    [[noreturn]] void Fail(long number, const std::string& description) const;
    [[noreturn]] void FailToSet(const platform::Variant& newValue) const;
    void WriteTyped(const platform::Variant& newValue);
    void SetDefaultValueOf(const std::string& subKey, const std::string& text);

    platform::os::Registry& registry_;
    std::string source_;
};

}  // namespace qz

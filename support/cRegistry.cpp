/*
 * Keeps the current key, value name, type and default in public fields and works on the registry
 * through them. ValueEx and SetValueEx fill the fields and then call Value or SetValue, so what
 * they set stays in force for later calls. A write goes from SetValue, which creates the key, to
 * WriteTyped, which picks the stored form. File associations pass through SetDefaultValueOf and
 * SetClassesValue, which overwrite ClassKey, SectionKey, ValueKey and ValueType, so a caller has
 * to set these again afterwards.
 */
#include "support/cRegistry.h"

#include <cstdlib>

#include "platform/base/PlatformError.h"
#include "platform/base/Text.h"
#include "platform/os/Registry.h"
#include "platform/os/RegistryTypes.h"
#include "platform/os/RegistryValue.h"
#include "support/GlobalsFormat.h"

namespace qz {
namespace {

namespace os = platform::os;
using platform::Variant;
using platform::VariantType;

// "%" with a second "%" at least two characters further on.
bool HasExpandableName(const std::string& text) {
    std::size_t first = text.find('%');
    return first != std::string::npos && text.find('%', first + 2) != std::string::npos;
}

// A value that cannot be turned into text counts as empty text, so FailToSet can build its message
// without a second exception taking the place of the registry error.
std::string TextOf(const Variant& value) {
    try {
        return Globals::DefaultText(value);
    } catch (...) {
        return {};
    }
}

std::string Trimmed(const std::string& text) { return std::string(platform::Trim(text)); }

}  // namespace

// The registry is kept by reference and has to outlive this object.
cRegistry::cRegistry(os::Registry& registry, std::string deliverableName)
    : registry_(registry), source_(std::move(deliverableName) + ".cRegistry") {}

void cRegistry::Fail(long number, const std::string& description) const {
    throw platform::PlatformError(number, source_, description);
}

// Result codes other than ERROR_SUCCESS count as absent, so false can also mean that the key is
// there but could not be opened.
bool cRegistry::KeyExists() const {
    return registry_.OpenKey(ClassKey, SectionKey) == os::ERROR_SUCCESS;
}

void cRegistry::FailToSet(const Variant& newValue) const {
    Fail(kErrorRegistry, "Failed to set registry Value Key: '" + std::to_string(ClassKey) +
                             "',Section: '" + SectionKey + "',Key: '" + ValueKey + "' to Value: '" +
                             TextOf(newValue) + "'");
}

// The stored type alone shapes the result; the ValueType set beforehand plays no part in the read
// and keeps its value only when Default is returned.
Variant cRegistry::Value() {
    os::RegistryValue found;
    long result = registry_.QueryValue(ClassKey, SectionKey, ValueKey, &found);
    if (result != os::ERROR_SUCCESS && result != os::ERROR_MORE_DATA) return Default;
    ValueType = static_cast<std::int32_t>(found.type);
    switch (found.type) {
        case os::REG_DWORD:
        case os::REG_DWORD_BIG_ENDIAN:
            return Variant(static_cast<std::int32_t>(found.Dword()));
        case os::REG_SZ:
        case os::REG_MULTI_SZ:
        case os::REG_EXPAND_SZ: {
            std::string text(found.data.begin(), found.data.end());
            // Drops one closing NUL: the multi-string "a\0b\0\0" becomes "a\0b\0". Empty data is
            // left out because pop_back on an empty string is undefined.
            if (!text.empty()) text.pop_back();
            return Variant(found.type == os::REG_EXPAND_SZ ? ExpandEnvStrings(text) : text);
        }
        default:
            return Variant(platform::Bytes(found.data));
    }
}

// Text is stored by its content, not by which of the two text types ValueType names: "%TEMP%\logs"
// goes out as REG_EXPAND_SZ, "100%" as REG_SZ. Binary data needs a byte value and raises
// otherwise. A DWORD takes 16-bit and 32-bit integers, -1 becoming 0xFFFFFFFF.
void cRegistry::WriteTyped(const Variant& newValue) {
    auto type = static_cast<std::uint32_t>(ValueType);
    os::RegistryValue data;
    if (type == os::REG_SZ || type == os::REG_EXPAND_SZ) {
        std::string text = TextOf(newValue);
        data = os::RegistryValue::FromText(
            text, HasExpandableName(text) ? os::REG_EXPAND_SZ : os::REG_SZ);
    } else if (type == os::REG_BINARY) {
        if (newValue.Type() != VariantType::kBytes) {
            FailToSet(newValue);
        }
        data = os::RegistryValue::FromBinary(newValue.ToBytes());
    } else if ((type == os::REG_DWORD || type == os::REG_DWORD_BIG_ENDIAN) &&
               (newValue.Type() == VariantType::kInt16 || newValue.Type() == VariantType::kInt32)) {
        data = os::RegistryValue::FromDword(static_cast<std::uint32_t>(newValue.ToInt32()));
    } else {
        // Other pairs of type and value, such as text for a DWORD, end here with nothing written
        // and nothing raised.
        return;
    }
    if (registry_.SetValue(ClassKey, SectionKey, ValueKey, data) != os::ERROR_SUCCESS) {
        FailToSet(newValue);
    }
}

// The key has to exist before a value can go into it, and it is created even if WriteTyped then
// writes nothing.
void cRegistry::SetValue(const Variant& newValue) {
    if (registry_.CreateKey(ClassKey, SectionKey) != os::ERROR_SUCCESS) {
        FailToSet(newValue);
    }
    WriteTyped(newValue);
}

Variant cRegistry::ValueEx(std::int32_t eKey, const std::string& sSectionKey,
                           const std::string& sValueKey, std::int32_t eValueType,
                           const Variant& vDefault) {
    ClassKey = eKey;
    SectionKey = sSectionKey;
    ValueKey = sValueKey;
    ValueType = eValueType;
    Default = vDefault;
    return Value();
}

void cRegistry::SetValueEx(std::int32_t eKey, const std::string& sSectionKey,
                           const std::string& sValueKey, std::int32_t eValueType,
                           const Variant& vDefault, const Variant& newValue) {
    ClassKey = eKey;
    SectionKey = sSectionKey;
    ValueKey = sValueKey;
    ValueType = eValueType;
    Default = vDefault;
    // For REG_SZ an empty text gives way to the default: "" with the default "none" writes "none".
    // Other types write newValue as it is.
    bool useDefault =
        static_cast<std::uint32_t>(ValueType) == os::REG_SZ && TextOf(newValue).empty();
    SetValue(useDefault ? vDefault : newValue);
}

bool cRegistry::CreateKey() {
    if (registry_.CreateKey(ClassKey, SectionKey) != os::ERROR_SUCCESS) {
        Fail(kErrorRegistry, "Failed to create registry Key: '" + SectionKey);
    }
    return true;
}

bool cRegistry::DeleteKey() {
    if (registry_.DeleteKey(ClassKey, SectionKey) != os::ERROR_SUCCESS) {
        Fail(kErrorRegistry, "Failed to delete registry Key: '" + std::to_string(ClassKey) +
                                 "',Section: '" + SectionKey);
    }
    return true;
}

bool cRegistry::DeleteValue() {
    // Opening the key first gives a missing key its own message, apart from that of a missing
    // value.
    if (registry_.OpenKey(ClassKey, SectionKey) != os::ERROR_SUCCESS) {
        Fail(kErrorRegistry, "Failed to open key '" + std::to_string(ClassKey) + "',Section: '" +
                                 SectionKey + "' for delete access");
    }
    if (registry_.DeleteValue(ClassKey, SectionKey, ValueKey) != os::ERROR_SUCCESS) {
        Fail(kErrorRegistry, "Failed to delete registry Key: '" + std::to_string(ClassKey) +
                                 "',Section: '" + SectionKey + "',Key: '" + ValueKey);
    }
    return true;
}

bool cRegistry::EnumerateSections(std::vector<std::string>& sSect, int& iSectCount) {
    sSect.clear();
    iSectCount = 0;
    long opened = registry_.OpenKey(ClassKey, SectionKey);
    // A missing key is an empty list. Another open failure stays in result, skips the loop and is
    // raised below, as is a listing that ends with a code other than ERROR_NO_MORE_ITEMS.
    if (opened == os::ERROR_FILE_NOT_FOUND) return true;
    long result = opened;
    for (std::size_t index = 0; result == os::ERROR_SUCCESS; ++index) {
        std::string name;
        result = registry_.EnumKey(ClassKey, SectionKey, index, &name);
        if (result == os::ERROR_SUCCESS) sSect.push_back(name);
    }
    iSectCount = static_cast<int>(sSect.size());
    if (result != os::ERROR_NO_MORE_ITEMS) {
        Fail(kErrorEnumerate, registry_.LastError().empty() ? "The registry could not be read."
                                                            : registry_.LastError());
    }
    return true;
}

bool cRegistry::EnumerateValues(std::vector<std::string>& sKeyNames, int& iKeyCount) {
    sKeyNames.clear();
    std::string name;
    for (std::size_t index = 0;
         registry_.EnumValue(ClassKey, SectionKey, index, &name) == os::ERROR_SUCCESS; ++index) {
        sKeyNames.push_back(name);
    }
    iKeyCount = static_cast<int>(sKeyNames.size());
    return true;
}

// The section is saved because the second write needs a prefix: ".abc" becomes
// "SOFTWARE\Classes\.abc". If the write under HKEY_CLASSES_ROOT raises, the second one is not
// tried.
void cRegistry::SetClassesValue(const std::string& text) {
    std::string section = SectionKey;
    ValueType = static_cast<std::int32_t>(os::REG_SZ);
    ClassKey = os::HKEY_CLASSES_ROOT;
    SetValue(Variant(text));
    ClassKey = os::HKEY_LOCAL_MACHINE;
    SectionKey = "SOFTWARE\\Classes\\" + section;
    SetValue(Variant(text));
    SectionKey = section;
}

void cRegistry::SetDefaultValueOf(const std::string& subKey, const std::string& text) {
    SectionKey = subKey;
    // An empty value name addresses the key's default value, where the shell looks for
    // descriptions, verb texts and commands.
    ValueKey.clear();
    SetClassesValue(text);
}

void cRegistry::CreateEXEAssociation(
    std::string sExePath, const std::string& sClassName, const std::string& sClassDescription,
    const std::string& sAssociation, const std::string& sOpenMenuText, bool bSupportPrint,
    const std::string& sPrintMenuText, bool bSupportNew, const std::string& sNewMenuText,
    bool bSupportInstall, const std::string& sInstallMenuText, std::int32_t lDefaultIconIndex) {
    sExePath = Trimmed(sExePath);
    // Quoting comes first because the commands and the icon entry reuse sExePath. Quotes already
    // there are kept; the size test below stops a lone quote from serving as both ends, so an
    // empty path ends as two quotes.
    if (sExePath.empty() || sExePath.front() != '"') sExePath.insert(0, "\"");
    if (sExePath.size() < 2 || sExePath.back() != '"') sExePath += '"';
    // With class "Doc", the verb "print" puts its menu text in Doc\shell\print and a command such
    // as "C:\a.exe" /p "%1" in Doc\shell\print\command. The shell replaces %1 with the file's
    // path.
    auto verb = [&](const std::string& name, const std::string& text, const std::string& fallback,
                    const std::string& option) {
        std::string key = sClassName + "\\shell\\" + name;
        SetDefaultValueOf(key, text.empty() ? fallback : text);
        SetDefaultValueOf(key + "\\command", sExePath + option + " \"%1\"");
    };
    SetDefaultValueOf("." + sAssociation, sClassName);
    SetDefaultValueOf(sClassName, sClassDescription);
    verb("open", sOpenMenuText, "&Open", "");
    if (bSupportPrint) verb("print", sPrintMenuText, "&Print", " /p");
    if (bSupportInstall) verb("add", sInstallMenuText, "&Install " + sAssociation, " /a");
    if (bSupportNew) verb("new", sNewMenuText, "&New", " /n");
    if (lDefaultIconIndex >= 0) {
        SetDefaultValueOf(sClassName + "\\DefaultIcon",
                          sExePath + "," + std::to_string(lDefaultIconIndex));
    }
}

// Items are read in threes: six add two verbs, while seven add none, since a count that is no
// multiple of 3 returns at once.
void cRegistry::CreateAdditionalEXEAssociations(const std::string& sClassName,
                                                const std::vector<std::string>& vItems) {
    if (vItems.size() % 3 != 0 || registry_.OpenKey(ClassKey, sClassName) != os::ERROR_SUCCESS)
        return;
    for (std::size_t i = 0; i + 2 < vItems.size(); i += 3) {
        std::string key = sClassName + "\\shell\\" + vItems[i];
        SetDefaultValueOf(key, vItems[i + 1]);
        SetDefaultValueOf(key + "\\command", vItems[i + 2]);
    }
}

std::int32_t cRegistry::SwapEndian(std::int32_t value) {
    // Unsigned arithmetic keeps the sign bit from spreading in the right shifts; 0x12345678
    // becomes 0x78563412.
    auto v = static_cast<std::uint32_t>(value);
    v = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
    return static_cast<std::int32_t>(v);
}

std::string cRegistry::ExpandEnvStrings(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t open = text.find('%', i);
        std::size_t close = open == std::string_view::npos ? open : text.find('%', open + 1);
        if (close == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        std::string name(text.substr(open + 1, close - open - 1));
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        if (value != nullptr) {
            out += value;
            i = close + 1;
        } else {
            // The closing "%" is not consumed, as it may open the next name: in "50% of %HOME%"
            // the name " of " is unknown, so "50% of " is copied and %HOME% is still replaced. The
            // loop moves on even so, because close lies beyond open.
            out += "%" + name;
            i = close;
        }
    }
    out.append(text.substr(i));
    return out;
}

}  // namespace qz

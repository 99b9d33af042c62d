/*
 * Maintains the two-way link between class ids and ProgIDs as default values of registry keys.
 * Lookups go through HKEY_CLASSES_ROOT, the view in which Windows merges the machine's and the
 * user's classes, while writes name a concrete root and the Software\Classes path below it.
 */
#include "platform/os/ClassRegistry.h"

#include "platform/os/Registry.h"

namespace platform::os {

namespace {

constexpr const char* kClasses = "Software\\Classes\\";

}  // namespace

std::string ClassRegistry::DefaultValue(const std::string& key) const {
    RegistryValue value;
    // Any failed query gives "", so callers cannot tell a missing key from one that could not be
    // read.
    if (registry_.QueryValue(HKEY_CLASSES_ROOT, key, "", &value) != ERROR_SUCCESS) return {};
    return value.Text();
}

bool ClassRegistry::WriteDefault(std::int32_t root, const std::string& key,
                                 const std::string& value) {
    return registry_.CreateKey(root, key) == ERROR_SUCCESS &&
           registry_.SetValue(root, key, "", RegistryValue::FromText(value)) == ERROR_SUCCESS;
}

std::string ClassRegistry::ProgIdOf(const std::string& classId) const {
    // An empty id would otherwise produce a key path with an empty component.
    if (classId.empty()) return {};
    return DefaultValue("CLSID\\" + classId + "\\ProgID");
}

std::string ClassRegistry::ClassIdOf(const std::string& progId) const {
    if (progId.empty()) return {};
    return DefaultValue(progId + "\\Clsid");
}

bool ClassRegistry::RegisterClass(const std::string& classId, const std::string& progId) {
    // Both directions must succeed under the same root; if either fails, the whole pair is tried
    // again under the user's root.
    for (const std::int32_t root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        if (WriteDefault(root, kClasses + std::string("CLSID\\") + classId + "\\ProgID", progId) &&
            WriteDefault(root, kClasses + progId + "\\Clsid", classId))
            return true;
    }
    return false;
}

std::string ClassRegistry::AliasKey(const std::string& alias) { return kClasses + alias; }

bool ClassRegistry::AddProgIdAlias(std::int32_t root, const std::string& alias,
                                   const std::string& progId, const std::string& classId) {
    // A backslash separates registry keys, so an alias holding one would name a nested key instead
    // of a single entry.
    if (alias.empty() || alias.find('\\') != std::string::npos) return false;
    return WriteDefault(root, AliasKey(alias), progId) &&
           WriteDefault(root, AliasKey(alias) + "\\Clsid", classId);
}

std::pair<long, long> ClassRegistry::RemoveProgIdAlias(std::int32_t root,
                                                       const std::string& alias) {
    // The subkey goes before its parent, and the parent's deletion is tried even when the first
    // one fails.
    const long subKey = registry_.DeleteKey(root, AliasKey(alias) + "\\Clsid");
    const long key = registry_.DeleteKey(root, AliasKey(alias));
    return {subKey, key};
}

}  // namespace platform::os

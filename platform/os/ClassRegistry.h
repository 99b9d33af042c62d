#pragma once

#include <cstdint>
#include <string>

namespace platform::os {

class Registry;

// The COM class entries of the registry: a class id's ProgID (CLSID\{id}\ProgID) and a
// ProgID's class id (<ProgID>\Clsid), read through HKEY_CLASSES_ROOT. Entries are written
// under the machine's Software\Classes, or the user's when the machine's cannot be written.
class ClassRegistry {
  public:
    explicit ClassRegistry(Registry& registry) : registry_(registry) {}

    // "" when the class id or ProgID is not registered.
    std::string ProgIdOf(const std::string& classId) const;
    std::string ClassIdOf(const std::string& progId) const;
    // Registers the class under its ProgID (both ways); false when neither root took it.
    bool RegisterClass(const std::string& classId, const std::string& progId);

    // The entry "Software\Classes\<alias>" (default value: the ProgID) with its "Clsid" subkey
    // (default value: the class id) under root. False at the first step that fails.
    bool AddProgIdAlias(std::int32_t root, const std::string& alias, const std::string& progId,
                        const std::string& classId);
    // The alias's "Clsid" subkey, then its key, under root; the registry's result of each.
    std::pair<long, long> RemoveProgIdAlias(std::int32_t root, const std::string& alias);
    // The alias's key path below the root.
    static std::string AliasKey(const std::string& alias);

  private:
    std::string DefaultValue(const std::string& key) const;
    bool WriteDefault(std::int32_t root, const std::string& key, const std::string& value);

    Registry& registry_;
};

}  // namespace platform::os

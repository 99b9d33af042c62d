#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/os/RegistryValue.h"

namespace platform::os {

// One key of the registry tree: its name as created, its subkeys (looked up without case,
// enumerated in case-insensitive name order) and its values (in the order they were created).
class RegistryKey {
  public:
    explicit RegistryKey(std::string name) : name_(std::move(name)) {}
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    const std::string& Name() const { return name_; }

    RegistryKey* Child(std::string_view name) const;
    // The existing subkey of that name, or a new one.
    RegistryKey& AddChild(std::string_view name);
    bool RemoveChild(std::string_view name);
    bool HasChildren() const { return !children_.empty(); }
    std::vector<const RegistryKey*> Children() const;

    const RegistryValue* Value(std::string_view name) const;  // "" is the default value
    void SetValue(std::string_view name, RegistryValue value);
    bool RemoveValue(std::string_view name);
    const std::vector<std::pair<std::string, RegistryValue>>& Values() const { return values_; }

  private:
    std::string name_;
    std::map<std::string, std::unique_ptr<RegistryKey>> children_;  // by upper-cased name
    std::vector<std::pair<std::string, RegistryValue>> values_;
};

}  // namespace platform::os

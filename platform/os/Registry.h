#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/RegistryFile.h"
#include "platform/os/RegistryTypes.h"
#include "platform/os/RegistryValue.h"

namespace platform::os {

// The registry, kept in one file (RegistryFile's format) under the installation root.
//
// Every call names a root key and a key path below it ("SOFTWARE\Classes\.txt", no leading
// backslash; "" is the root itself). Key and value names compare without case and keep the
// case they were created with. Calls answer the registry's result codes: ERROR_SUCCESS,
// ERROR_FILE_NOT_FOUND for a missing key or value, ERROR_BADDB when the file is corrupt
// (LastError() names the line), ERROR_CANTWRITE when a change could not be saved (the file
// keeps its previous content). Each change is saved at once, whole or not at all.
//
// HKEY_CLASSES_ROOT is a view: reads look in HKEY_CURRENT_USER\Software\Classes first, then in
// HKEY_LOCAL_MACHINE\SOFTWARE\Classes; changes go to the current user's key when it exists,
// else to the machine's.
//
// The file is read again whenever it changed on disk since the last call.
class Registry {
  public:
    explicit Registry(std::filesystem::path file);
    // The registry file of an installation: "registry.qzr" directly under its root folder.
    static std::filesystem::path InstallationFile(const std::filesystem::path& root) {
        return root / "registry.qzr";
    }

    const std::filesystem::path& File() const { return file_; }
    // Description of the last ERROR_BADDB, ERROR_CANTWRITE or ERROR_INVALID_PARAMETER.
    const std::string& LastError() const { return lastError_; }

    long OpenKey(std::int32_t root, std::string_view subKey);
    // Creates the key and every missing parent; succeeds when the key already exists.
    long CreateKey(std::int32_t root, std::string_view subKey);
    // Deletes a key that has no subkeys (ERROR_ACCESS_DENIED when it has).
    long DeleteKey(std::int32_t root, std::string_view subKey);

    // The value name "" is the key's default value.
    long QueryValue(std::int32_t root, std::string_view subKey, std::string_view name,
                    RegistryValue* value);
    // The key must exist.
    long SetValue(std::int32_t root, std::string_view subKey, std::string_view name,
                  const RegistryValue& value);
    long DeleteValue(std::int32_t root, std::string_view subKey, std::string_view name);

    // The index-th subkey or value name; ERROR_NO_MORE_ITEMS past the last.
    long EnumKey(std::int32_t root, std::string_view subKey, std::size_t index, std::string* name);
    long EnumValue(std::int32_t root, std::string_view subKey, std::size_t index,
                   std::string* name);

  private:
    struct Place {
        std::int32_t hive;
        std::string path;
    };

    long Load();
    long Save();
    long CheckPath(std::int32_t root, std::string_view subKey);
    std::vector<Place> Places(std::int32_t root, std::string_view subKey) const;
    RegistryKey* Find(const Place& place) const;
    RegistryKey* FindFirst(std::int32_t root, std::string_view subKey) const;
    Place WritePlace(std::int32_t root, std::string_view subKey) const;
    std::vector<std::string> Names(std::int32_t root, std::string_view subKey, bool keys) const;
    long EnumName(std::int32_t root, std::string_view subKey, std::size_t index, std::string* name,
                  bool keys);

    std::filesystem::path file_;
    RegistryFile::Hives hives_;
    std::string stamp_;  // size and time of the file when it was last read or written
    bool loaded_ = false;
    std::string lastError_;
};

}  // namespace platform::os

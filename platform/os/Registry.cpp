/*
 * Keeps registry hives in memory, backed by one file, and answers with Windows error codes.
 * OpenKey and the other operations first run CheckPath, which checks root and key names and then
 * calls Load to read the file again if it changed. Places turns HKEY_CLASSES_ROOT into the user's
 * and the machine's Classes keys, and any other root into itself; Find walks the hive from there.
 * Changes are made in hives_ and then written whole by Save. When loading or saving fails,
 * lastError_ holds the reason and loaded_ is false, so the next call starts from the file.
 */
#include "platform/os/Registry.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/base/PlatformError.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TextCase.h"

namespace platform::os {

namespace {

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        std::size_t end = path.find('\\');
        std::string_view part = path.substr(0, end);
        // Doubled, leading and trailing backslashes add no part, so an empty result means the
        // hive's root.
        if (!part.empty()) parts.push_back(part);
        if (end == std::string_view::npos) break;
        path.remove_prefix(end + 1);
    }
    return parts;
}

bool HasControlCharacter(std::string_view text) {
    // The cast keeps bytes above 0x7F, as in UTF-8 names, from counting as negative and so as
    // control characters.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

std::string FileStamp(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return "missing";
    return std::to_string(info.st_ino) + ":" + std::to_string(info.st_size) + ":" +
           std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

}  // namespace

Registry::Registry(std::filesystem::path file)
    : file_(std::move(file)), hives_(RegistryFile::EmptyHives()) {}

long Registry::Load() {
    // Taken before the read: if the file changes in between, the stored stamp is the older one and
    // the next call reads again.
    std::string stamp = FileStamp(file_);
    if (loaded_ && stamp == stamp_) return ERROR_SUCCESS;
    // Stays false on the error returns below, so the next call tries again instead of using hives_
    // as it is.
    loaded_ = false;
    if (stamp == "missing") {
        hives_ = RegistryFile::EmptyHives();
    } else {
        std::optional<std::string> text = ReadWholeFile(file_);
        if (!text) {
            lastError_ = "Registry file '" + file_.string() + "' cannot be read";
            return ERROR_BADDB;
        }
        try {
            hives_ = RegistryFile::Parse(*text, file_.string());
        } catch (const PlatformError& failure) {
            lastError_ = failure.Description();
            return ERROR_BADDB;
        }
    }
    stamp_ = stamp;
    loaded_ = true;
    return ERROR_SUCCESS;
}

long Registry::Save() {
    std::string error;
    // WriteFileAtomically needs the folder to exist; a bare file name has no parent to create.
    bool saved = (!file_.has_parent_path() || CreateFolders(file_.parent_path(), &error)) &&
                 WriteFileAtomically(file_, RegistryFile::Format(hives_), &error);
    if (!saved) {
        lastError_ = "Registry file '" + file_.string() + "' was not saved: " + error;
        loaded_ = false;  // the next call reads the file again, without the lost change
        return ERROR_CANTWRITE;
    }
    // Without the new stamp, Load would take our own write for a change from outside and parse the
    // file again.
    stamp_ = FileStamp(file_);
    return ERROR_SUCCESS;
}

long Registry::CheckPath(std::int32_t root, std::string_view subKey) {
    if (root != HKEY_CLASSES_ROOT && RegistryFile::HiveName(root).empty()) {
        lastError_ = "Unknown root key " + std::to_string(root);
        return ERROR_INVALID_PARAMETER;
    }
    for (std::string_view part : SplitPath(subKey)) {
        if (part.size() > kMaxKeyNameLength || HasControlCharacter(part)) {
            lastError_ = "Invalid key name '" + std::string(part) + "'";
            return ERROR_INVALID_PARAMETER;
        }
    }
    return Load();
}

std::vector<Registry::Place> Registry::Places(std::int32_t root, std::string_view subKey) const {
    if (root != HKEY_CLASSES_ROOT) return {Place{root, std::string(subKey)}};
    // For .txt this gives Software\Classes\.txt in the user's hive and SOFTWARE\Classes\.txt in
    // the machine's. The order matters: FindFirst, QueryValue and WritePlace take the first match.
    return {Place{HKEY_CURRENT_USER, "Software\\Classes\\" + std::string(subKey)},
            Place{HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\" + std::string(subKey)}};
}

RegistryKey* Registry::Find(const Place& place) const {
    // Expects a loaded registry and a root that CheckPath has accepted. The returned pointer leads
    // into hives_, so it must not be kept past the next Load.
    RegistryKey* key = hives_.at(place.hive).get();
    for (std::string_view part : SplitPath(place.path)) {
        key = key->Child(part);
        if (key == nullptr) return nullptr;
    }
    return key;
}

RegistryKey* Registry::FindFirst(std::int32_t root, std::string_view subKey) const {
    for (const Place& place : Places(root, subKey)) {
        if (RegistryKey* key = Find(place)) return key;
    }
    return nullptr;
}

Registry::Place Registry::WritePlace(std::int32_t root, std::string_view subKey) const {
    std::vector<Place> places = Places(root, subKey);
    for (const Place& place : places) {
        if (Find(place) != nullptr) return place;
    }
    // No place has the key, so the last one is chosen: the machine's for HKEY_CLASSES_ROOT.
    return places.back();
}

long Registry::OpenKey(std::int32_t root, std::string_view subKey) {
    if (long status = CheckPath(root, subKey); status != ERROR_SUCCESS) return status;
    return FindFirst(root, subKey) != nullptr ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

long Registry::CreateKey(std::int32_t root, std::string_view subKey) {
    if (long status = CheckPath(root, subKey); status != ERROR_SUCCESS) return status;
    if (FindFirst(root, subKey) != nullptr) return ERROR_SUCCESS;
    Place place = WritePlace(root, subKey);
    RegistryKey* key = hives_.at(place.hive).get();
    for (std::string_view part : SplitPath(place.path)) key = &key->AddChild(part);
    return Save();
}

long Registry::DeleteKey(std::int32_t root, std::string_view subKey) {
    if (long status = CheckPath(root, subKey); status != ERROR_SUCCESS) return status;
    Place place = WritePlace(root, subKey);
    std::vector<std::string_view> parts = SplitPath(place.path);
    RegistryKey* key = Find(place);
    if (key == nullptr) return ERROR_FILE_NOT_FOUND;
    // A hive's root cannot be deleted, nor a key that still has subkeys; callers delete from the
    // bottom up.
    if (parts.empty() || key->HasChildren()) return ERROR_ACCESS_DENIED;
    std::string_view name = parts.back();
    std::string parentPath(
        place.path.substr(0, static_cast<std::size_t>(name.data() - place.path.data())));
    Find(Place{place.hive, parentPath})->RemoveChild(name);
    return Save();
}

long Registry::QueryValue(std::int32_t root, std::string_view subKey, std::string_view name,
                          RegistryValue* value) {
    if (long status = CheckPath(root, subKey); status != ERROR_SUCCESS) return status;
    for (const Place& place : Places(root, subKey)) {
        RegistryKey* key = Find(place);
        // A user's key without this value does not end the search, so the machine's value can
        // still answer.
        const RegistryValue* found = key != nullptr ? key->Value(name) : nullptr;
        if (found != nullptr) {
            if (value != nullptr) *value = *found;
            return ERROR_SUCCESS;
        }
    }
    return ERROR_FILE_NOT_FOUND;
}

long Registry::SetValue(std::int32_t root, std::string_view subKey, std::string_view name,
                        const RegistryValue& value) {
    if (long status = CheckPath(root, subKey); status != ERROR_SUCCESS) return status;
    RegistryKey* key = Find(WritePlace(root, subKey));
    if (key == nullptr) return ERROR_FILE_NOT_FOUND;
    key->SetValue(name, value);
    return Save();
}

long Registry::DeleteValue(std::int32_t root, std::string_view subKey, std::string_view name) {
    if (long status = CheckPath(root, subKey); status != ERROR_SUCCESS) return status;
    for (const Place& place : Places(root, subKey)) {
        RegistryKey* key = Find(place);
        // Only the first place that has the value loses it; for HKEY_CLASSES_ROOT a machine value
        // of that name then shows through.
        if (key != nullptr && key->RemoveValue(name)) return Save();
    }
    return ERROR_FILE_NOT_FOUND;
}

std::vector<std::string> Registry::Names(std::int32_t root, std::string_view subKey,
                                         bool keys) const {
    std::vector<std::string> names;
    auto add = [&names](const std::string& name) {
        bool seen = std::any_of(names.begin(), names.end(), [&](const std::string& other) {
            return EqualsNoCase(other, name);
        });
        if (!seen) names.push_back(name);
    };
    for (const Place& place : Places(root, subKey)) {
        RegistryKey* key = Find(place);
        if (key == nullptr) continue;
        if (keys) {
            for (const RegistryKey* child : key->Children()) add(child->Name());
        } else {
            for (const auto& entry : key->Values()) add(entry.first);
        }
    }
    if (keys) {
        // Keys sort without case, so user key Zeta and machine keys alpha and ZETA list as alpha,
        // Zeta. Values keep the order in which they were found.
        std::stable_sort(names.begin(), names.end(),
                         [](const std::string& a, const std::string& b) {
                             return AsciiUpper(a) < AsciiUpper(b);
                         });
    }
    return names;
}

long Registry::EnumName(std::int32_t root, std::string_view subKey, std::size_t index,
                        std::string* name, bool keys) {
    if (long status = CheckPath(root, subKey); status != ERROR_SUCCESS) return status;
    // Names gives an empty list for a missing key, so this test tells a missing key from one with
    // no items left.
    if (FindFirst(root, subKey) == nullptr) return ERROR_FILE_NOT_FOUND;
    std::vector<std::string> names = Names(root, subKey, keys);
    if (index >= names.size()) return ERROR_NO_MORE_ITEMS;
    if (name != nullptr) *name = names[index];
    return ERROR_SUCCESS;
}

long Registry::EnumKey(std::int32_t root, std::string_view subKey, std::size_t index,
                       std::string* name) {
    return EnumName(root, subKey, index, name, true);
}

long Registry::EnumValue(std::int32_t root, std::string_view subKey, std::size_t index,
                         std::string* name) {
    return EnumName(root, subKey, index, name, false);
}

}  // namespace platform::os

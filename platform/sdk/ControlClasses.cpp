/*
 * Keeps one program-wide table of control classes, keyed by upper-cased class id, and creates
 * controls from it. A ProgID is first turned into a class id by the registry, and only an entry
 * found here supplies the factory.
 */
#include "platform/sdk/ControlClasses.h"

#include <map>

#include "platform/os/ClassRegistry.h"
#include "platform/os/TextCase.h"

namespace platform::sdk {

namespace {

std::map<std::string, ControlClasses::Entry>& Entries() {
    // Built on first use, so registration works even during static initialisation elsewhere.
    static std::map<std::string, ControlClasses::Entry> entries;
    return entries;
}

std::string KeyOf(const std::string& classId) { return os::AsciiUpper(classId); }

}  // namespace

void ControlClasses::Register(Entry entry) {
    // The key must be taken before the entry is moved from.
    const std::string key = KeyOf(entry.classId);
    Entries()[key] = std::move(entry);
}

void ControlClasses::Unregister(const std::string& classId) { Entries().erase(KeyOf(classId)); }

const ControlClasses::Entry* ControlClasses::Find(const std::string& classId) {
    const auto found = Entries().find(KeyOf(classId));
    // The pointer refers into the map: adding other classes leaves it valid, unregistering this
    // one does not.
    return found == Entries().end() ? nullptr : &found->second;
}

std::unique_ptr<HostedUI> ControlClasses::CreateByProgId(os::Registry& registry,
                                                         const std::string& progId,
                                                         ui::Container& host,
                                                         ui::Control& extender) {
    const Entry* entry = Find(os::ClassRegistry(registry).ClassIdOf(progId));
    if (entry == nullptr || !entry->create) return nullptr;
    return entry->create(host, extender);
}

}  // namespace platform::sdk

/*
 * Turns a class id into a registry entry, provided ControlClasses knows the class; a failure
 * leaves its reason in the error text, which each call clears first.
 */
#include "platform/sdk/ControlInstaller.h"

#include "platform/os/ClassRegistry.h"
#include "platform/sdk/ControlClasses.h"

namespace platform::sdk {

bool ControlInstaller::Install(const std::string& classId, const std::string& codeBase,
                               long /*window*/) {
    error_.clear();
    const ControlClasses::Entry* entry = ControlClasses::Find(classId);
    if (entry == nullptr) {
        error_ = "The class " + classId + " of " + codeBase + " is not available.";
        return false;
    }
    // Registers the id as the entry spells it, whatever case the caller used.
    if (!os::ClassRegistry(registry_).RegisterClass(entry->classId, entry->progId)) {
        error_ = "The class " + classId + " cannot be registered.";
        return false;
    }
    return true;
}

}  // namespace platform::sdk

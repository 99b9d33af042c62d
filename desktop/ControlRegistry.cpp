/*
 * Keeps control factories under upper-cased UI ids and folds the id again on registering and on
 * lookup, so "oe1100" finds what was registered as "OE1100".
 */
#include "desktop/ControlRegistry.h"

#include "platform/os/TextCase.h"

namespace qz::desktop {

bool ControlRegistry::Register(const std::string& uiId, Factory factory) {
    // emplace leaves an existing entry alone, so the first factory registered for an id wins.
    return factories_.emplace(platform::os::AsciiUpper(uiId), std::move(factory)).second;
}

bool ControlRegistry::Has(const std::string& uiId) const {
    return factories_.count(platform::os::AsciiUpper(uiId)) > 0;
}

std::unique_ptr<HostedControl> ControlRegistry::Create(const std::string& uiId,
                                                       const DeskContext& context) const {
    auto found = factories_.find(platform::os::AsciiUpper(uiId));
    return found == factories_.end() ? nullptr : found->second(context);
}

std::vector<std::string> ControlRegistry::UiIds() const {
    std::vector<std::string> ids;
    // Map order makes the list sorted.
    for (const auto& [id, factory] : factories_) ids.push_back(id);
    return ids;
}

}  // namespace qz::desktop

/*
 * Maps view ids to business rules, with ids put in upper case on both storing and finding so that
 * letter case never matters, and throws a hook's refusal.
 */
#include "platform/store/ViewRules.h"

#include "platform/base/PlatformError.h"
#include "platform/store/FieldValue.h"

namespace platform::store {

void Refuse(const std::string& message) {
    throw PlatformError(errors::kInvalidCall, "ViewRules", message);
}

void RuleRegistry::Register(const std::string& viewId, std::shared_ptr<ViewRules> rules) {
    // Registering an id again replaces its earlier rules.
    rules_[UpperCase(viewId)] = std::move(rules);
}

ViewRules* RuleRegistry::Find(const std::string& viewId) const {
    auto found = rules_.find(UpperCase(viewId));
    // The registry keeps ownership; the caller gets a plain pointer, or null for an id without
    // rules.
    return found != rules_.end() ? found->second.get() : nullptr;
}

}  // namespace platform::store

/*
 * Picks a popup entry by the next queued name and records the popup with the key of the chosen
 * entry, or an empty key for none.
 */
#include "platform/ui/ScriptedPopupMenus.h"

#include <functional>

#include "platform/base/PlatformError.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TextValue.h"

namespace platform::ui {

namespace {
// Searches depth first: an entry is tested before its own subentries, and those before the next
// entry. Name or key may match, ignoring case.
Menu* FindEntry(Menu& menu, const std::string& name) {
    for (Menu* entry : menu.Entries()) {
        if (EqualsNoCase(entry->Name(), name) || EqualsNoCase(entry->Key(), name)) return entry;
        if (Menu* found = FindEntry(*entry, name)) return found;
    }
    return nullptr;
}
}  // namespace

Menu* ScriptedPopupMenus::ShowPopup(Menu& menu, double x, double y) {
    const std::string name = answers_.Next().value_or(std::string());
    Menu* chosen = nullptr;
    if (!name.empty()) {
        chosen = FindEntry(menu, name);
        // The first match is final, so a hidden or disabled one fails the call even if a later
        // entry has the same name. Separators are refused too.
        if (chosen == nullptr || !chosen->Visible() || !chosen->Enabled() ||
            chosen->IsSeparator()) {
            throw PlatformError(
                errors::kInvalidCall, "ScriptedPopupMenus",
                "The popup menu " + menu.Key() + " offers no entry \"" + name + "\".");
        }
    }
    popups_.push_back({menu.Key(), x, y, chosen != nullptr ? chosen->Key() : std::string()});
    return chosen;
}

}  // namespace platform::ui

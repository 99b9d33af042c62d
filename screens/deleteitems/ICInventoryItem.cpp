/*
 * Holds view ids paired with owned views, finds one by linear search and releases them on
 * destruction.
 */
#include "screens/deleteitems/ICInventoryItem.h"

#include "platform/store/View.h"

namespace qz {

ICInventoryItem::~ICInventoryItem() { CLOSE_(); }

const std::vector<std::string>& ICInventoryItem::ViewIds() {
    static const std::vector<std::string> ids = {"IC0310", "IC0750", "IC0330", "IC0313", "IC0340",
                                                 "IC0319", "IC0314", "IC0312", "IC0305"};
    return ids;
}

void ICInventoryItem::OPEN_(AccpacConnection& connection) { connection_ = &connection; }

platform::store::View* ICInventoryItem::view(const std::string& viewId) const {
    for (const auto& [id, open] : views_) {
        if (id == viewId) return open.get();
    }
    return nullptr;
}

void ICInventoryItem::CLOSE_() {
    // Only the pointers are reset; the entries stay, so a lookup of a closed id still yields
    // nullptr.
    for (auto& entry : views_) entry.second.reset();
}

}  // namespace qz

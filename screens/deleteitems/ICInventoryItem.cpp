#include "screens/deleteitems/ICInventoryItem.h"

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/store/View.h"

namespace qz {

namespace {

constexpr const char* kSource = "ICInventoryItem";

}  // namespace

ICInventoryItem::~ICInventoryItem() { CLOSE_(); }

const std::vector<std::string>& ICInventoryItem::ViewIds() {
    static const std::vector<std::string> ids = {"IC0310", "IC0750", "IC0330", "IC0313", "IC0340",
                                                 "IC0319", "IC0314", "IC0312", "IC0305"};
    return ids;
}

void ICInventoryItem::OPEN_(AccpacConnection& connection) {
    connection_ = &connection;
    for (const std::string& viewId : ViewIds()) OpenView(viewId);
    ComposeViews();
}

void ICInventoryItem::OpenView(const std::string& viewId) {
    auto link = connection_->CompanyDBLinkRW();
    if (!link) {
        throw platform::PlatformError(platform::errors::kInvalidCall, kSource,
                                      "The company database is not open.");
    }
    std::unique_ptr<platform::store::View> opened = link->ViewOpener()(viewId);
    if (!opened) {
        throw platform::PlatformError(platform::errors::kInvalidCall, kSource,
                                      "The view " + viewId + " cannot be opened.");
    }
    views_.emplace_back(viewId, std::move(opened));
}

// Each view is composed with the views of the set that its composition list names, in the
// list's positions; a name outside the set is an empty place.
void ICInventoryItem::ComposeViews() {
    for (auto& [id, open] : views_) {
        const std::vector<std::string>& names = open->Def().composes;
        if (names.empty()) continue;
        std::vector<platform::store::View*> composed;
        for (const std::string& name : names) {
            platform::store::View* other = name == id ? nullptr : view(name);
            composed.push_back(other);
        }
        open->Compose(composed);
    }
}

platform::store::View* ICInventoryItem::view(const std::string& viewId) const {
    for (const auto& [id, open] : views_) {
        if (id == viewId) return open.get();
    }
    return nullptr;
}

// The details close before the item view they are composed with.
void ICInventoryItem::CLOSE_() {
    for (auto entry = views_.rbegin(); entry != views_.rend(); ++entry) {
        platform::GuardedStep(kSource, [&] { entry->second.reset(); });
    }
}

}  // namespace qz

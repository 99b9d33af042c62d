#include "screens/deleteorders/OEOrder.h"

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/store/View.h"

namespace qz {

using platform::store::View;

const std::vector<std::string>& OEOrder::ViewIds() {
    static const std::vector<std::string> ids = {"OE0520", "OE0500", "OE0740", "OE0180", "OE0526",
                                                 "OE0522", "OE0508", "OE0507", "OE0501", "OE0502",
                                                 "OE0504", "OE0506", "OE0503"};
    return ids;
}

OEOrder::~OEOrder() { CLOSE_(); }

void OEOrder::OPEN_(AccpacConnection& connection) {
    const auto link = connection.CompanyDBLinkRW();
    if (!link)
        throw platform::PlatformError(platform::errors::kObjectMissing, "OEOrder",
                                      "The company database link is not open.");
    OPEN_(link->ViewOpener());
}

void OEOrder::OPEN_(const platform::ui::ViewOpener& open) {
    CLOSE_();
    for (const std::string& id : ViewIds()) views_.emplace_back(id, open(id));
    ComposeViews();
}

View* OEOrder::view(const std::string& viewId) const {
    for (const auto& [id, held] : views_)
        if (id == viewId) return held.get();
    return nullptr;
}

// Each view with the partners its view declares, in its order; an empty name leaves an empty
// place.
void OEOrder::ComposeViews() {
    for (const auto& [id, held] : views_) {
        const std::vector<std::string>& names = held->Def().composes;
        std::vector<View*> partners(names.size(), nullptr);
        for (size_t i = 0; i < names.size(); ++i) partners[i] = view(names[i]);
        held->Compose(partners);
    }
}

void OEOrder::CLOSE_() { views_.clear(); }

}  // namespace qz

/*
 * Opens a named list of views through an opener function, then links them to one another and looks
 * them up by id. Opening runs fully before composing, because a view may name a partner that
 * stands later in the list. The set owns the views; the pointers it hands out last until the next
 * OPEN_ or CLOSE_.
 */
#include "frame/ViewSet.h"

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/store/View.h"

namespace qz {

using platform::store::View;

ViewSet::ViewSet(std::string name, std::vector<std::string> viewIds)
    : name_(std::move(name)), viewIds_(std::move(viewIds)) {}

ViewSet::~ViewSet() { CLOSE_(); }

void ViewSet::OPEN_(AccpacConnection& connection) {
    const auto link = connection.CompanyDBLinkRW();
    if (!link)
        throw platform::PlatformError(platform::errors::kObjectMissing, name_,
                                      "The company database link is not open.");
    OPEN_(link->ViewOpener());
}

void ViewSet::OPEN_(const platform::ui::ViewOpener& open) {
    CLOSE_();
    // A view joins the set only after its open call returns, so an exception here skips
    // ComposeViews and leaves the earlier views uncomposed.
    for (const std::string& id : viewIds_) views_.emplace_back(id, open(id));
    ComposeViews();
}

View* ViewSet::view(const std::string& viewId) const {
    for (const auto& [id, held] : views_)
        if (id == viewId) return held.get();
    return nullptr;
}

// Each view with the partners its view declares, in its order; a partner that is not open in
// the set leaves an empty place.
void ViewSet::ComposeViews() {
    for (const auto& [id, held] : views_) {
        if (!held) continue;
        const std::vector<std::string>& names = held->Def().composes;
        if (names.empty()) continue;
        // Sized by the declaration, so each partner keeps its declared position even when others
        // are absent.
        std::vector<View*> partners(names.size(), nullptr);
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] != id) partners[i] = view(names[i]);
        held->Compose(partners);
    }
}

void ViewSet::CLOSE_() { views_.clear(); }

}  // namespace qz

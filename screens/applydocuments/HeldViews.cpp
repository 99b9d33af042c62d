/*
 * Opens a fixed list of views, links them to each other and owns them until Release or the next
 * Open. Open runs through kViews and calls Compose partway, and Compose looks up its partners with
 * Find. Pointers from Find are not owned by the caller and end with the held views.
 */
#include "screens/applydocuments/HeldViews.h"

#include <cstring>

#include "platform/base/PlatformError.h"
#include "platform/store/View.h"

namespace qz {

using platform::store::View;

namespace {

// The views held, in opening and closing order.
const char* const kViews[] = {"AR0024", "AR0037", "AR0041", "AR0042", "AR0043",
                              "AR0044", "AR0045", "AR0406", "AR0450"};

// Each view composed with its partners, in this order ("" is an empty place).
struct Composition {
    const char* view;
    std::vector<std::string> partners;
};
const Composition kCompositions[] = {
    {"AR0041", {"AR0042"}}, {"AR0042", {"AR0041", "AR0043", "AR0044", "AR0406", ""}},
    {"AR0043", {"AR0042"}}, {"AR0044", {"AR0042", "AR0045", ""}},
    {"AR0045", {"AR0044"}}, {"AR0406", {"AR0042"}},
};

}  // namespace

void HeldViews::Open(const platform::ui::ViewOpener& opener) {
    views_.clear();
    for (const char* viewId : kViews) {
        // The compositions refer to each other in both directions, so every view in kCompositions
        // must already be open here and has to stand before AR0450 in kViews.
        if (std::strcmp(viewId, "AR0450") == 0) Compose();
        views_.push_back(opener(viewId));
    }
}

void HeldViews::Compose() {
    for (const Composition& composition : kCompositions) {
        std::vector<View*> partners;
        for (const std::string& partner : composition.partners)
            partners.push_back(partner.empty() ? nullptr : Find(partner));
        Find(composition.view)->Compose(partners);
    }
}

View* HeldViews::Find(const std::string& viewId) const {
    for (const auto& view : views_)
        if (view && view->ViewId() == viewId) return view.get();
    return nullptr;
}

void HeldViews::Release(const std::string& className) {
    for (auto& view : views_) platform::GuardedStep(className, [&] { view.reset(); });
    views_.clear();
}

}  // namespace qz

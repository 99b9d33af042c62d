#include "screens/creditnotes/OECreditNote.h"

#include "frame/AccpacConnection.h"
#include "platform/base/PlatformError.h"
#include "platform/store/View.h"

namespace qz {

using platform::store::View;

const std::vector<std::string>& OECreditNote::ViewIds() {
    static const std::vector<std::string> ids = {"OE0240", "OE0220", "OE0140", "OE0226",
                                                 "OE0227", "OE0242", "OE0221", "OE0222",
                                                 "OE0225", "OE0224", "OE0223"};
    return ids;
}

OECreditNote::~OECreditNote() { CLOSE_(); }

void OECreditNote::OPEN_(AccpacConnection& connection) {
    const auto link = connection.CompanyDBLinkRW();
    if (!link)
        throw platform::PlatformError(platform::errors::kObjectMissing, "OECreditNote",
                                      "The company database link is not open.");
    OPEN_(link->ViewOpener());
}

void OECreditNote::OPEN_(const platform::ui::ViewOpener& open) {
    for (const std::string& id : ViewIds()) views_.emplace_back(id, open(id));
    ComposeViews();
}

View* OECreditNote::view(const std::string& viewId) const {
    for (const auto& [id, held] : views_)
        if (id == viewId) return held.get();
    return nullptr;
}

// Each view with the partners its view declares, in its order; a partner that is not open in
// the set leaves an empty place.
void OECreditNote::ComposeViews() {
    for (const auto& [id, held] : views_) {
        if (!held) continue;
        const std::vector<std::string>& names = held->Def().composes;
        if (names.empty()) continue;
        std::vector<View*> partners(names.size(), nullptr);
        for (size_t i = 0; i < names.size(); ++i) {
            for (const auto& [otherId, other] : views_)
                if (other && otherId != id && otherId == names[i]) partners[i] = other.get();
        }
        held->Compose(partners);
    }
}

void OECreditNote::CLOSE_() {
    for (auto& entry : views_) entry.second.reset();
}

}  // namespace qz

#include "screens/deleteitems/ItemDeletion.h"

#include "platform/base/PlatformError.h"
#include "platform/store/View.h"

namespace qz {

namespace {

constexpr int kFieldItemNumber = 1;
constexpr int kFieldFormattedItem = 7;

}  // namespace

ItemDeletion::ItemDeletion(platform::store::View& items, Probe probe)
    : items_(items), probe_(std::move(probe)) {}

ItemDeletionOutcome ItemDeletion::Delete(const std::string& item) {
    ItemDeletionOutcome outcome;
    try {
        auto& fields = items_.GetFields();
        fields.ByNumber(kFieldItemNumber).PutWithoutVerification(platform::Variant(item));
        if (!items_.Read()) return outcome;
        outcome.probe = probe_(ProbeItem{fields.ByNumber(kFieldItemNumber).Value().ToText(),
                                         fields.ByNumber(kFieldFormattedItem).Value().ToText()});
        if (outcome.probe.InUse()) {
            outcome.kind = ItemDeletionOutcome::Kind::InUse;
            return outcome;
        }
        items_.Delete();
        outcome.kind = ItemDeletionOutcome::Kind::Deleted;
    } catch (...) {
        outcome.kind = ItemDeletionOutcome::Kind::Refused;
    }
    return outcome;
}

}  // namespace qz

#include "screens/deleteitems/ItemDeletion.h"

#include "platform/base/PlatformError.h"
#include "platform/store/CompanyDatabase.h"
#include "platform/store/Transaction.h"
#include "platform/store/View.h"

namespace qz {

namespace {

constexpr int kFieldItemNumber = 1;
constexpr int kFieldFormattedItem = 7;

}  // namespace

// A database another desk keeps locked longer than the wait is refused with its message on
// the error stack, as the view's own operations report it.
platform::store::Transaction ItemDeletion::WriteScope() {
    try {
        return platform::store::Transaction(items_.Company().Db());
    } catch (const platform::PlatformError& failure) {
        items_.Errors().Put(failure.Description());
        throw;
    }
}

ItemDeletion::ItemDeletion(platform::store::View& items, Probe probe)
    : items_(items), probe_(std::move(probe)) {}

ItemDeletionOutcome ItemDeletion::Delete(const std::string& item) {
    ItemDeletionOutcome outcome;
    try {
        // Read, probe and delete under the database's write lock: no other desk can refer to
        // the item between the probe's answer and the deletion.
        platform::store::Transaction scope = WriteScope();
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
        scope.Commit();
        outcome.kind = ItemDeletionOutcome::Kind::Deleted;
    } catch (...) {
        outcome.kind = ItemDeletionOutcome::Kind::Refused;
    }
    return outcome;
}

}  // namespace qz

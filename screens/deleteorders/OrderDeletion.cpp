/*
 * Deletes one order by key and turns every way this can end, exceptions included, into an outcome
 * for the caller.
 */
#include "screens/deleteorders/OrderDeletion.h"

#include "platform/base/PlatformError.h"
#include "platform/store/View.h"

namespace qz {

namespace {

constexpr int kFieldOrderKey = 1;
constexpr int kFieldShipments = 263;

}  // namespace

OrderDeletionOutcome OrderDeletion::Delete(const std::string& orderKey) {
    try {
        header_.SetOrder(0);
        auto& fields = header_.GetFields();
        fields.ByNumber(kFieldOrderKey).PutWithoutVerification(platform::Variant(orderKey));
        if (!header_.Read()) return OrderDeletionOutcome::NotFound;
        // Tested on the record just read, so a shipped order never reaches the delete.
        if (fields.ByNumber(kFieldShipments).Value().ToInt32() > 0)
            return OrderDeletionOutcome::HasShipments;
        header_.Delete();
        return OrderDeletionOutcome::Deleted;
    } catch (const platform::PlatformError& failure) {
        if (failure.Number() == platform::errors::kRecordMissing)
            return OrderDeletionOutcome::NotFound;
        // A record in use gives the same outcome as the shipment test before the delete.
        if (failure.Number() == platform::errors::kRecordInUse)
            return OrderDeletionOutcome::HasShipments;
        return OrderDeletionOutcome::Refused;
    } catch (...) {
        // Exceptions of other types end here too, which keeps the promise that nothing is thrown.
        return OrderDeletionOutcome::Refused;
    }
}

}  // namespace qz

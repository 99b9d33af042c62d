#pragma once

#include "platform/store/ViewRules.h"

namespace platform::business {

// Orders (OE0520). Deleting an order reads it again inside the delete's transaction: an order
// that is gone fails with errors::kRecordMissing, one with shipments (NUMSHPMENT above 0, or a
// shipment naming it) with errors::kRecordInUse, and nothing changes. Otherwise what its item
// lines committed goes back to their item locations (in stocking units, never below 0), and
// the store deletes its lines and every record of the order's detail views with it.
// Puts that price the order's lines are OrderHeaderPricing's; a scratch order (uniquifier 0) is
// never inserted or updated.
class OrderRules : public store::ViewRules {
  public:
    void OnPut(store::View& view, store::Field& field) override;
    void OnBeforeInsert(store::View& view) override;
    void OnBeforeUpdate(store::View& view) override;
    void OnBeforeDelete(store::View& view) override;
    bool OnlyChecksBefore(store::WriteKind /*kind*/) const override { return true; }
};

}  // namespace platform::business

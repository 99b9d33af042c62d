#pragma once

#include "platform/store/ViewRules.h"

namespace platform::business {

// An order whose uniquifier is 0 is a scratch order: a header cleared (never generated) to price
// lines on. Nothing of it is ever written.
bool IsScratchOrder(store::View& view);
// Refuses the write of a record of a scratch order.
void RefuseScratchOrderWrite(store::View& view);

// The records below an order (comments, optional fields, payment schedules, quantities and the
// lines' serial and lot numbers, kit components, bills of material): refused on a scratch order.
class ScratchOrderGuard : public store::ViewRules {
  public:
    void OnBeforeKeep(store::View& view) override { RefuseScratchOrderWrite(view); }
    void OnBeforeInsert(store::View& view) override { RefuseScratchOrderWrite(view); }
    void OnBeforeUpdate(store::View& view) override { RefuseScratchOrderWrite(view); }
    bool OnlyChecksBefore(store::WriteKind /*kind*/) const override { return true; }
};

}  // namespace platform::business

#include "platform/business/ScratchOrder.h"

#include "platform/business/ViewAccess.h"

namespace platform::business {

bool IsScratchOrder(store::View& view) { return DecimalOf(view, "ORDUNIQ").Sign() == 0; }

void RefuseScratchOrderWrite(store::View& view) {
    if (IsScratchOrder(view)) {
        store::Refuse("An order that was cleared to price lines on is never saved; " +
                      view.Def().description + " cannot be written for it.");
    }
}

}  // namespace platform::business

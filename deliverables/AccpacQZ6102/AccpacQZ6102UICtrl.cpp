/*
 * Binds the Stock Reorder screen to the QZ6102 constants, looked up before the base is
 * constructed.
 */
#include "deliverables/AccpacQZ6102/AccpacQZ6102UICtrl.h"

#include "deliverables/DeliverableConstants.h"

namespace qz {

AccpacQZ6102UICtrl::AccpacQZ6102UICtrl(ScreenServices services)
    : StockReorderScreen(Constants(), std::move(services)) {}

ScreenConstants AccpacQZ6102UICtrl::Constants() { return DeliverableConstants("QZ6102"); }

}  // namespace qz

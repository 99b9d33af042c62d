/*
 * Binds the Delete Orders screen to the QZ6107 constants, looked up before the base is
 * constructed.
 */
#include "deliverables/AccpacQZ6107/AccpacQZ6107UICtrl.h"

#include "deliverables/DeliverableConstants.h"

namespace qz {

AccpacQZ6107UICtrl::AccpacQZ6107UICtrl(ScreenServices services)
    : DeleteOrdersScreen(Constants(), std::move(services)) {}

ScreenConstants AccpacQZ6107UICtrl::Constants() { return DeliverableConstants("QZ6107"); }

}  // namespace qz

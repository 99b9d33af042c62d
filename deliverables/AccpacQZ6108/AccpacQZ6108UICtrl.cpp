/*
 * Binds the Extended Ship-To screen to the QZ6108 constants, looked up before the base is
 * constructed.
 */
#include "deliverables/AccpacQZ6108/AccpacQZ6108UICtrl.h"

#include "deliverables/DeliverableConstants.h"

namespace qz {

AccpacQZ6108UICtrl::AccpacQZ6108UICtrl(ScreenServices services)
    : ExtendedShipToScreen(Constants(), std::move(services)) {}

ScreenConstants AccpacQZ6108UICtrl::Constants() { return DeliverableConstants("QZ6108"); }

}  // namespace qz

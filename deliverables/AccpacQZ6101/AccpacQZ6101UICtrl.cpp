/*
 * Binds the Ship Orders screen to the QZ6101 constants, looked up before the base is constructed.
 */
#include "deliverables/AccpacQZ6101/AccpacQZ6101UICtrl.h"

#include "deliverables/DeliverableConstants.h"

namespace qz {

AccpacQZ6101UICtrl::AccpacQZ6101UICtrl(ScreenServices services)
    : ShipOrdersScreen(Constants(), std::move(services)) {}

ScreenConstants AccpacQZ6101UICtrl::Constants() { return DeliverableConstants("QZ6101"); }

}  // namespace qz

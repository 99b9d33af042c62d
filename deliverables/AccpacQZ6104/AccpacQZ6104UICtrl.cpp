/*
 * Binds the Apply Documents screen to the QZ6104 constants, looked up before the base is
 * constructed.
 */
#include "deliverables/AccpacQZ6104/AccpacQZ6104UICtrl.h"

#include "deliverables/DeliverableConstants.h"

namespace qz {

AccpacQZ6104UICtrl::AccpacQZ6104UICtrl(ScreenServices services)
    : ApplyDocumentsScreen(Constants(), std::move(services)) {}

ScreenConstants AccpacQZ6104UICtrl::Constants() { return DeliverableConstants("QZ6104"); }

}  // namespace qz

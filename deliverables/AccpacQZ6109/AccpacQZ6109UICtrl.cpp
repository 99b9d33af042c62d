/*
 * Binds the Convert Contacts screen to the QZ6109 constants, looked up before the base is
 * constructed.
 */
#include "deliverables/AccpacQZ6109/AccpacQZ6109UICtrl.h"

#include "deliverables/DeliverableConstants.h"

namespace qz {

AccpacQZ6109UICtrl::AccpacQZ6109UICtrl(ScreenServices services)
    : ConvertContactsScreen(Constants(), std::move(services)) {}

ScreenConstants AccpacQZ6109UICtrl::Constants() { return DeliverableConstants("QZ6109"); }

}  // namespace qz

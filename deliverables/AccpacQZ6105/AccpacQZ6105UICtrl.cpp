/*
 * Binds the Delete Items screen to the QZ6105 constants, looked up before the base is constructed.
 */
#include "deliverables/AccpacQZ6105/AccpacQZ6105UICtrl.h"

#include "deliverables/DeliverableConstants.h"

namespace qz {

AccpacQZ6105UICtrl::AccpacQZ6105UICtrl(ScreenServices services)
    : DeleteItemsScreen(Constants(), std::move(services)) {}

ScreenConstants AccpacQZ6105UICtrl::Constants() { return DeliverableConstants("QZ6105"); }

}  // namespace qz

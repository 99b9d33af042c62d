/*
 * Binds the Credit Notes screen to the QZ6106 constants, looked up before the base is constructed.
 */
#include "deliverables/AccpacQZ6106/AccpacQZ6106UICtrl.h"

#include "deliverables/DeliverableConstants.h"

namespace qz {

AccpacQZ6106UICtrl::AccpacQZ6106UICtrl(ScreenServices services)
    : CreditNotesScreen(Constants(), std::move(services)) {}

ScreenConstants AccpacQZ6106UICtrl::Constants() { return DeliverableConstants("QZ6106"); }

}  // namespace qz

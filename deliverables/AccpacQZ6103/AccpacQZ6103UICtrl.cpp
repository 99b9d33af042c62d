/*
 * Binds the Price List screen to the QZ6103 constants, looked up before the base is constructed.
 */
#include "deliverables/AccpacQZ6103/AccpacQZ6103UICtrl.h"

#include "deliverables/DeliverableConstants.h"

namespace qz {

AccpacQZ6103UICtrl::AccpacQZ6103UICtrl(ScreenServices services)
    : PriceListScreen(Constants(), std::move(services)) {}

ScreenConstants AccpacQZ6103UICtrl::Constants() { return DeliverableConstants("QZ6103"); }

}  // namespace qz

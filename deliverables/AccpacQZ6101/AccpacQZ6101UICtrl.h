#pragma once

#include "frame/ScreenServices.h"
#include "screens/shiporders/ShipOrdersScreen.h"

namespace qz {

// The Ship Orders screen control: the frame bound to the Ship Orders screen.
class AccpacQZ6101UICtrl : public ShipOrdersScreen {
  public:
    explicit AccpacQZ6101UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

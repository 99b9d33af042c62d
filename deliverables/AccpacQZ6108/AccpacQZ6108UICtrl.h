#pragma once

#include "frame/ScreenServices.h"
#include "screens/shiptolocations/ExtendedShipToScreen.h"

namespace qz {

// The Extended Ship-To Locations screen control: the frame bound to the screen that hosts the
// platform's Ship-To Locations screen.
class AccpacQZ6108UICtrl : public ExtendedShipToScreen {
  public:
    explicit AccpacQZ6108UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

#pragma once

#include "frame/ScreenServices.h"
#include "screens/deleteorders/DeleteOrdersScreen.h"

namespace qz {

// The Delete Orders screen control: the frame bound to the Delete Orders screen.
class AccpacQZ6107UICtrl : public DeleteOrdersScreen {
  public:
    explicit AccpacQZ6107UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

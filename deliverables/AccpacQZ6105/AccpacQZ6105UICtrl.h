#pragma once

#include "frame/ScreenServices.h"
#include "screens/deleteitems/DeleteItemsScreen.h"

namespace qz {

// The Delete Items screen control: the frame bound to the Delete Items screen.
class AccpacQZ6105UICtrl : public DeleteItemsScreen {
  public:
    explicit AccpacQZ6105UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

#pragma once

#include "frame/ScreenServices.h"
#include "screens/stockreorder/StockReorderScreen.h"

namespace qz {

// The Stock Reorder screen control: the frame bound to the Stock Reorder screen.
class AccpacQZ6102UICtrl : public StockReorderScreen {
  public:
    explicit AccpacQZ6102UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

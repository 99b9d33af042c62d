#pragma once

#include "frame/ScreenServices.h"
#include "screens/pricelist/PriceListScreen.h"

namespace qz {

// The Create Price List screen control: the frame bound to the Price List screen.
class AccpacQZ6103UICtrl : public PriceListScreen {
  public:
    explicit AccpacQZ6103UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

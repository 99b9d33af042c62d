#pragma once

#include "deliverables/DeliverableControl.h"

namespace qz {

// The Create Price List screen control.
class AccpacQZ6103UICtrl : public DeliverableControl {
  public:
    explicit AccpacQZ6103UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

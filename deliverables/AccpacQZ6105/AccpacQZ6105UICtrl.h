#pragma once

#include "deliverables/DeliverableControl.h"

namespace qz {

// The Delete Items screen control.
class AccpacQZ6105UICtrl : public DeliverableControl {
  public:
    explicit AccpacQZ6105UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

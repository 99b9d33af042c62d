#pragma once

#include "deliverables/DeliverableControl.h"

namespace qz {

// The Create Order Entry Credit Notes screen control.
class AccpacQZ6106UICtrl : public DeliverableControl {
  public:
    explicit AccpacQZ6106UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

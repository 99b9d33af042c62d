#pragma once

#include "deliverables/DeliverableControl.h"

namespace qz {

// The Delete Orders screen control.
class AccpacQZ6107UICtrl : public DeliverableControl {
  public:
    explicit AccpacQZ6107UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

#pragma once

#include "deliverables/DeliverableControl.h"

namespace qz {

// The Stock Reorder screen control.
class AccpacQZ6102UICtrl : public DeliverableControl {
  public:
    explicit AccpacQZ6102UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

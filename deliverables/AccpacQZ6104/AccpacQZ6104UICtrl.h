#pragma once

#include "deliverables/DeliverableControl.h"

namespace qz {

// The Receivables Apply Documents screen control.
class AccpacQZ6104UICtrl : public DeliverableControl {
  public:
    explicit AccpacQZ6104UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

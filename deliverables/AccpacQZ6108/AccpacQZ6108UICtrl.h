#pragma once

#include "deliverables/DeliverableControl.h"

namespace qz {

// The Extended Ship-To Locations screen control.
class AccpacQZ6108UICtrl : public DeliverableControl {
  public:
    explicit AccpacQZ6108UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

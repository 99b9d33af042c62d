#pragma once

#include "deliverables/DeliverableControl.h"

namespace qz {

// The Convert Contacts screen control.
class AccpacQZ6109UICtrl : public DeliverableControl {
  public:
    explicit AccpacQZ6109UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

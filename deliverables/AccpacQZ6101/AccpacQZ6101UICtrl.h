#pragma once

#include "deliverables/DeliverableControl.h"

namespace qz {

// The Ship Orders screen control.
class AccpacQZ6101UICtrl : public DeliverableControl {
public:
    explicit AccpacQZ6101UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

#pragma once

#include "frame/ScreenServices.h"
#include "screens/creditnotes/CreditNotesScreen.h"

namespace qz {

// The Create Order Entry Credit Notes screen control: the frame bound to the Credit Notes
// screen.
class AccpacQZ6106UICtrl : public CreditNotesScreen {
  public:
    explicit AccpacQZ6106UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

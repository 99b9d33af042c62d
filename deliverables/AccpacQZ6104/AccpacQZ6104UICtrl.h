#pragma once

#include "frame/ScreenServices.h"
#include "screens/applydocuments/ApplyDocumentsScreen.h"

namespace qz {

// The Receivables Apply Documents screen control: the frame bound to the Apply Documents
// screen.
class AccpacQZ6104UICtrl : public ApplyDocumentsScreen {
  public:
    explicit AccpacQZ6104UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

#pragma once

#include "frame/ScreenServices.h"
#include "screens/convertcontacts/ConvertContactsScreen.h"

namespace qz {

// The Convert Contacts screen control: the frame bound to the Convert Contacts screen.
class AccpacQZ6109UICtrl : public ConvertContactsScreen {
  public:
    explicit AccpacQZ6109UICtrl(ScreenServices services);
    static ScreenConstants Constants();
};

}  // namespace qz

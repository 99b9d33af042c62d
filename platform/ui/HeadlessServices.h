#pragma once

#include "platform/ui/MessageLoop.h"
#include "platform/ui/ScriptedFileDialogs.h"
#include "platform/ui/ScriptedFinders.h"
#include "platform/ui/ScriptedMessageBoxes.h"
#include "platform/ui/ScriptedModalHost.h"
#include "platform/ui/ScriptedPopupMenus.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/VirtualClock.h"

namespace platform::ui {

// Every desktop service in its headless form, owned together; Services() hands them out.
// Must outlive the forms and controls that use them.
class HeadlessServices {
  public:
    HeadlessServices();
    HeadlessServices(const HeadlessServices&) = delete;
    HeadlessServices& operator=(const HeadlessServices&) = delete;

    UiServices* Services() { return &services_; }

    ScriptedMessageBoxes messageBoxes;
    ScriptedFileDialogs fileDialogs;
    ScriptedPopupMenus popupMenus;
    MessageLoop messageLoop;
    ScriptedModalHost modalForms{&messageLoop};
    VirtualClock clock;
    ScriptedFinders finders;

  private:
    UiServices services_;
};

}  // namespace platform::ui

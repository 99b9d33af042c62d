#pragma once

#include <string>

#include "desktop/ContainerEvents.h"
#include "platform/erp/CriteriaEditor.h"
#include "platform/os/Shell.h"
#include "platform/ui/UiServices.h"

namespace qz::desktop {

// What the desktop gives a control it creates: the installation root, its services, the sink
// of the control's container events, and (when the desktop has its own) the shell that
// everything leaving the desktop goes through and the platform's criteria dialog. The desktop owns
// all of them and keeps them for the life of the control.
struct DeskContext {
    std::string root;
    platform::ui::UiServices* ui = nullptr;
    ContainerEvents* events = nullptr;
    platform::os::Shell* shell = nullptr;
    platform::erp::CriteriaEditor* criteria = nullptr;
};

}  // namespace qz::desktop

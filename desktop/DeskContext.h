#pragma once

#include <string>

#include "desktop/ContainerEvents.h"
#include "platform/ui/UiServices.h"

namespace qz::desktop {

// What the desktop gives a control it creates: the installation root, its services and the
// sink of the control's container events. The desktop owns all of them and keeps them for
// the life of the control.
struct DeskContext {
    std::string root;
    platform::ui::UiServices* ui = nullptr;
    ContainerEvents* events = nullptr;
};

}  // namespace qz::desktop

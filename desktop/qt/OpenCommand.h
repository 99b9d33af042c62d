#pragma once

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/ControlRegistry.h"
#include "desktop/qt/WindowDesk.h"

namespace qz::desktop::qt {

// Whether Qt can show a window: a platform plugin that needs no display server (offscreen,
// minimal, vnc, ...) is named in QT_QPA_PLATFORM, or an X11 or Wayland display is set.
// Arguments are the values of QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY (nullptr: unset).
bool DisplayAvailable(const char* platform, const char* display, const char* waylandDisplay);

// qzdesk open --root DIR --company ID --user ID --ui UIID: shows the screen in a window until
// the user closes it. Exit codes as qzdesk run: 0 the window was closed, 1 the screen did not
// open (no display, no sign-on, unknown UI id), 2 bad arguments. Reasons go to err.
// `registerControls` fills the registry of the screen controls for the options given; what it
// registers must stay usable until RunOpenCommand returns.
using RegisterControls = std::function<void(ControlRegistry& controls, const OpenOptions& options)>;
int RunOpenCommand(const std::vector<std::string>& arguments,
                   const RegisterControls& registerControls, std::ostream& err = std::cerr);

}  // namespace qz::desktop::qt

#pragma once

namespace platform::ui {

class MessageBoxService;
class FileDialogService;
class PopupMenuService;
class ModalFormHost;
class MessageLoop;
class VirtualClock;
class FinderService;

// The desktop's services (message boxes, file dialogs, popups, modal forms, message loop,
// clock, finders) that forms and controls use, handed in by whoever hosts them
// (the desktop, a test). None is owned here; any may be missing (nullptr).
struct UiServices {
    MessageBoxService* messageBoxes = nullptr;
    FileDialogService* fileDialogs = nullptr;
    PopupMenuService* popupMenus = nullptr;
    ModalFormHost* modalForms = nullptr;
    MessageLoop* messageLoop = nullptr;
    VirtualClock* clock = nullptr;
    FinderService* finders = nullptr;
};

}  // namespace platform::ui

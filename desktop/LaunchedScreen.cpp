/*
 * Opens a screen modally with the sign-on from a request, and gives derived screens their company
 * session and message boxes.
 */
#include "desktop/LaunchedScreen.h"

#include "platform/base/PlatformError.h"
#include "platform/ui/UiServices.h"

namespace qz::desktop {

void LaunchedScreen::ShowModal(const Globals::ModalScreenRequest& request, std::int32_t signonId) {
    // Show comes after the setters because a derived screen may read the sign-on and parameters
    // while it opens.
    SetObjectHandle(request.objectHandle);
    SetServerName(request.serverName);
    SetSessionID(signonId);
    SetParameters(request.parameters);
    Show();
    CloseUIApp();
}

LaunchedScreenSession LaunchedScreen::OpenSession() const {
    return LaunchedScreenSession(context_.root, serverName_, objectHandle_, sessionId_);
}

void LaunchedScreen::ShowMessage(const std::string& title, const std::string& text,
                                 platform::ui::MsgIcon icon) const {
    // Without a message box service the message is dropped silently.
    if (context_.ui == nullptr || context_.ui->messageBoxes == nullptr) return;
    platform::GuardedStep(title, [&] {
        platform::ui::MessageBoxRequest box;
        box.text = text;
        box.title = title;
        box.icon = icon;
        context_.ui->messageBoxes->Show(box);
    });
}

}  // namespace qz::desktop

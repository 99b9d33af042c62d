/*
 * Sends events to the sink through Raise, which skips them while no sink is set, and packs the
 * arguments of ShowBox into one request for the message-box service.
 */
#include "frame/ScreenNotices.h"

#include <utility>

#include "frame/ScreenEvents.h"
#include "platform/ui/UiServices.h"

namespace qz {

namespace ui = platform::ui;

// The services pointer is kept but not owned, so it must outlive this object.
ScreenNotices::ScreenNotices(std::string source, ui::UiServices* ui)
    : source_(std::move(source)), ui_(ui) {}

void ScreenNotices::PropertyChanged(const std::string& propertyName) {
    Raise([&](ScreenEvents& e) { e.PropertyChanged(propertyName); });
}

void ScreenNotices::CloseSplashScreen() {
    Raise([](ScreenEvents& e) { e.CloseSplashScreen(); });
}

ui::MsgResult ScreenNotices::ShowBox(const std::string& text, const std::string& title,
                                     ui::MsgIcon icon, bool helpButton, long helpContext,
                                     const std::string& helpFile) {
    // A caller cannot tell this OK from a user's answer.
    if (ui_ == nullptr || ui_->messageBoxes == nullptr) return ui::MsgResult::OK;
    ui::MessageBoxRequest box;
    box.text = text;
    box.title = title;
    box.icon = icon;
    box.helpButton = helpButton;
    box.helpFile = helpFile;
    box.helpContext = helpContext;
    return ui_->messageBoxes->Show(box);
}

}  // namespace qz

/*
 * Turns each session message into a box request with the default OK button and drops the answer.
 */
#include "platform/ui/MessageBoxSink.h"

namespace platform::ui {

void MessageBoxSink::ShowMessage(const std::string& text, const std::string& title,
                                 erp::MessageIcon icon) {
    MessageBoxRequest request;
    request.text = text;
    request.title = title;
    // A kind other than Error or Warning gets the information icon.
    request.icon = icon == erp::MessageIcon::Error     ? MsgIcon::Critical
                   : icon == erp::MessageIcon::Warning ? MsgIcon::Exclamation
                                                       : MsgIcon::Information;
    boxes_->Show(request);
}

}  // namespace platform::ui

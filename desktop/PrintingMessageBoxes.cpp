#include "desktop/PrintingMessageBoxes.h"

#include "desktop/JsonLine.h"
#include "platform/base/PlatformError.h"

namespace qz::desktop {

namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;

const char* IconName(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical:
            return "Critical";
        case MsgIcon::Question:
            return "Question";
        case MsgIcon::Exclamation:
            return "Exclamation";
        case MsgIcon::Information:
            return "Information";
        case MsgIcon::None:
            break;
    }
    return "None";
}

const char* ButtonsName(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OKCancel:
            return "OKCancel";
        case MsgButtons::AbortRetryIgnore:
            return "AbortRetryIgnore";
        case MsgButtons::YesNoCancel:
            return "YesNoCancel";
        case MsgButtons::YesNo:
            return "YesNo";
        case MsgButtons::RetryCancel:
            return "RetryCancel";
        case MsgButtons::OK:
            break;
    }
    return "OK";
}

JsonLine Box(const platform::ui::MessageBoxRequest& request) {
    JsonLine line;
    line.Add("type", "msgbox")
        .Add("title", request.title)
        .Add("text", request.text)
        .Add("icon", IconName(request.icon))
        .Add("buttons", ButtonsName(request.buttons))
        .Add("default", platform::ui::ResultName(request.DefaultResult()));
    return line;
}

}  // namespace

platform::ui::MsgResult PrintingMessageBoxes::Show(const platform::ui::MessageBoxRequest& request) {
    try {
        platform::ui::MsgResult answer = answers_.Show(request);
        Box(request).Add("answer", platform::ui::ResultName(answer)).WriteTo(out_);
        return answer;
    } catch (const platform::PlatformError& failure) {
        Box(request).Add("error", failure.Description()).WriteTo(out_);
        throw;
    }
}

}  // namespace qz::desktop

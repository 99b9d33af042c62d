/*
 * Unpacks a combined style number into a request, then derives from the button set which answers
 * the box can give and which one its default button stands for. DefaultResult indexes the list
 * Results builds, so the button order there decides what a default position means.
 */
#include "platform/ui/MessageBoxService.h"

namespace platform::ui {

MessageBoxRequest MessageBoxRequest::FromStyle(std::string text, long style, std::string title,
                                               std::string helpFile, long helpContext) {
    MessageBoxRequest request;
    request.text = std::move(text);
    request.title = std::move(title);
    // The style 292 (4 + 32 + 256) unpacks to YesNo, Question and default button 2, so
    // DefaultResult gives No.
    request.buttons = static_cast<MsgButtons>(style & 0x7);
    request.icon = static_cast<MsgIcon>(style & 0x70);
    // The field counts from zero, hence the + 1. With both bits set it gives 4, more than any
    // button set holds, and DefaultResult falls back to the first button.
    request.defaultButton = static_cast<int>((style & 0x300) / 256) + 1;
    request.helpButton = (style & 16384) != 0;
    request.helpFile = std::move(helpFile);
    request.helpContext = helpContext;
    return request;
}

std::vector<MsgResult> MessageBoxRequest::Results() const {
    switch (buttons) {
        case MsgButtons::OKCancel:
            return {MsgResult::OK, MsgResult::Cancel};
        case MsgButtons::AbortRetryIgnore:
            return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
        case MsgButtons::YesNoCancel:
            return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
        case MsgButtons::YesNo:
            return {MsgResult::Yes, MsgResult::No};
        case MsgButtons::RetryCancel:
            return {MsgResult::Retry, MsgResult::Cancel};
        case MsgButtons::OK:
            break;
    }
    // Also reached by a value outside the enumeration, such as 6 or 7 from a style, so the list is
    // never empty and DefaultResult can call front().
    return {MsgResult::OK};
}

MsgResult MessageBoxRequest::DefaultResult() const {
    const auto results = Results();
    if (defaultButton < 1 || defaultButton > static_cast<int>(results.size()))
        return results.front();
    return results[static_cast<size_t>(defaultButton - 1)];
}

std::string ResultName(MsgResult result) {
    switch (result) {
        case MsgResult::OK:
            return "OK";
        case MsgResult::Cancel:
            return "Cancel";
        case MsgResult::Abort:
            return "Abort";
        case MsgResult::Retry:
            return "Retry";
        case MsgResult::Ignore:
            return "Ignore";
        case MsgResult::Yes:
            return "Yes";
        case MsgResult::No:
            return "No";
    }
    return "?";
}

}  // namespace platform::ui

/*
 * Answers each box from the queue or its default button, and records it with that answer.
 */
#include "platform/ui/ScriptedMessageBoxes.h"

#include <algorithm>

#include "platform/base/PlatformError.h"

namespace platform::ui {

MsgResult ScriptedMessageBoxes::Show(const MessageBoxRequest& request) {
    MsgResult answer = request.DefaultResult();
    if (const auto queued = answers_.Next()) {
        answer = *queued;
        const auto buttons = request.Results();
        // Only a queued answer needs this check, since the default comes from the same button
        // list. A refused answer is used up and its box is not recorded.
        if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end()) {
            throw PlatformError(errors::kInvalidCall, "ScriptedMessageBoxes",
                                "The scripted answer " + ResultName(answer) +
                                    " is not a button of the box \"" + request.text + "\".");
        }
    }
    boxes_.push_back({request, answer});
    return answer;
}

}  // namespace platform::ui

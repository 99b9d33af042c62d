/*
 * Answers a message box from the script and prints the box with its answer or its error. Show asks
 * first and prints afterwards, so one line holds both.
 */
#include "desktop/PrintingMessageBoxes.h"

#include "desktop/JsonLine.h"
#include "platform/base/PlatformError.h"

namespace qz::desktop {

namespace {

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;

// Icons are numbered 0, 16, 32, 48 and 64; button sets 0 to 5.
const char* IconName(MsgIcon icon) {
    static constexpr const char* kNames[] = {"None", "Critical", "Question", "Exclamation",
                                             "Information"};
    // Icon numbers are multiples of 16, so 48 / 16 = 3 picks Exclamation; a result outside the
    // table reads as None.
    int index = static_cast<int>(icon) / 16;
    return index >= 0 && index < 5 ? kNames[index] : "None";
}

const char* ButtonsName(MsgButtons buttons) {
    static constexpr const char* kNames[] = {"OK",          "OKCancel", "AbortRetryIgnore",
                                             "YesNoCancel", "YesNo",    "RetryCancel"};
    // Button sets index the table directly: 4 picks YesNo, and a number outside 0 to 5 reads as
    // OK.
    int index = static_cast<int>(buttons);
    return index >= 0 && index < 6 ? kNames[index] : "OK";
}

// Builds the part that both outcomes share; Show adds the answer or the error as the last key.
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
        // Only a PlatformError is printed; another exception passes through without a line.
        Box(request).Add("error", failure.Description()).WriteTo(out_);
        throw;
    }
}

}  // namespace qz::desktop

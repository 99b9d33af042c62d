#pragma once

#include <string>
#include <vector>

namespace platform::ui {

enum class MsgButtons {
    OK = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5
};
enum class MsgIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// One message box: text, title, icon, buttons, the default button (1 to 3), and the help
// file and context its Help button opens (a Help button shows when a help file is given or
// the style asked for one).
struct MessageBoxRequest {
    std::string text;
    std::string title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    int defaultButton = 1;
    bool helpButton = false;
    std::string helpFile;
    long helpContext = 0;

    // From a combined style value: buttons + icon + default button (0, 256, 512) + Help
    // button (16384).
    static MessageBoxRequest FromStyle(std::string text, long style, std::string title,
                                       std::string helpFile = {}, long helpContext = 0);
    // The answer of each button, in order.
    std::vector<MsgResult> Results() const;
    // What the default button answers (the first button when the default is out of range).
    MsgResult DefaultResult() const;
};

std::string ResultName(MsgResult result);

// Shows message boxes; headless, a scripted implementation answers them.
class MessageBoxService {
  public:
    virtual ~MessageBoxService() = default;
    virtual MsgResult Show(const MessageBoxRequest& request) = 0;
};

}  // namespace platform::ui

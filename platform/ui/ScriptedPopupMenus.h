#pragma once

#include <string>
#include <vector>

#include "platform/ui/AnswerQueue.h"
#include "platform/ui/PopupMenuService.h"

namespace platform::ui {

// Headless popups: each popup is recorded; the chosen entry comes from a queue of entry
// names (an empty name or an empty queue chooses nothing).
class ScriptedPopupMenus : public PopupMenuService {
  public:
    struct Shown {
        std::string menu;
        double x;
        double y;
        std::string chosen;
    };

    // An entry that is not under the menu, hidden or disabled fails with a PlatformError.
    Menu* ShowPopup(Menu& menu, double x, double y) override;
    void Queue(std::string entryName) { answers_.Push(std::move(entryName)); }
    const std::vector<Shown>& Popups() const { return popups_; }

  private:
    AnswerQueue<std::string> answers_;
    std::vector<Shown> popups_;
};

}  // namespace platform::ui

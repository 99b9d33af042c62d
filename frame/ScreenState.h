#pragma once

#include <memory>
#include <string>

#include "frame/FrameTexts.h"
#include "frame/ScreenEvents.h"
#include "frame/ScreenServices.h"
#include "platform/sdk/ACCPACCustCtls.h"

namespace platform::ui {
class Control;
}

namespace qz {

// The state a screen control shares with its parts (ScreenOpening, ScreenMenus): the mode and
// open state, the session and the company link, the resources and their texts, the wrapper
// collections and the closed-UI display.
struct ScreenState {
    bool userMode = true;
    bool uiAppIsOpen = false;
    bool openingFinished = false;
    bool adminRight = false;
    std::string companyId;

    std::shared_ptr<SessionManager> sessionMgr;
    std::shared_ptr<Session> session;
    std::shared_ptr<DatabaseLinkService> companyLinkRW;

    std::shared_ptr<StringResource> resApp;
    std::shared_ptr<StringResource> resUI;
    std::shared_ptr<StringResource> resTmpl;
    std::string loadedLanguage;
    std::string moduleName;
    FrameTexts texts;

    std::shared_ptr<DBLinkCollection> dbLinks;
    std::shared_ptr<DSControlCollection> dsControls;
    std::shared_ptr<ControlCollection> appControls;
    std::shared_ptr<ControlCollection> closedControls;
    std::shared_ptr<platform::sdk::ACCPACCustCtls> customizable;
    platform::ui::Control* closedFrame = nullptr;
    platform::ui::Control* closedLabel = nullptr;
};

// Removes the first entry as many times as the collection holds entries.
template <typename Collection>
void RemoveEntries(Collection& collection) {
    for (int n = collection.Count(); n > 0; --n) collection.Remove(1);
}

}  // namespace qz

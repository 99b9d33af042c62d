#include "frame/ScreenControl.h"
#include "frame/ScreenLayout.h"
#include "frame/ScreenMenus.h"
#include "frame/ScreenProperties.h"
#include "platform/ui/AccpacFieldEditControl.h"
#include "platform/ui/MessageLoop.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr int kHourglass = 11;

// Counts a yield to the message loop for as long as it lasts.
class YieldScope {
  public:
    explicit YieldScope(int& depth) : depth_(depth) { ++depth_; }
    ~YieldScope() { --depth_; }
    YieldScope(const YieldScope&) = delete;
    YieldScope& operator=(const YieldScope&) = delete;

  private:
    int& depth_;
};

}  // namespace

bool ScreenControl::QueryCloseUIApp() {
    if (!userMode_ || !uiAppIsOpen_) return true;
    if (!openingFinished_ || mousePointer_ == kHourglass) return false;
    bool runActive = true;
    platform::GuardedStep(constants_.className,
                          [&] { runActive = AppControl("cmdCancel")->UIVisibleFlag(); });
    if (!runActive) return true;
    cancel_ = true;
    return false;
}

void ScreenControl::CloseUIApp() {
    if (DeferCloseDuringYield(false)) return;
    if (!userMode_ || !uiAppIsOpen_) {
        uiAppIsOpen_ = false;
        return;
    }
    notices_.Raise([](ScreenEvents& e) { e.BeforeUIAppClosed(); });
    Guarded(ErrorForm::SessionBox, [&] { CloseScreenData(); });
    if (constants_.savesWindowSize)
        Guarded(ErrorForm::SessionBox, [&] { layout_->SaveWindowSize(session_.get()); });
    companyId_.clear();
    if (session_) Guarded(ErrorForm::SessionBox, [&] { session_->Close(); });
    session_.reset();
    sessionMgr_.reset();
    uiAppIsOpen_ = false;
    menus_->SetHelpFile();
    Guarded(ErrorForm::SessionBox, [&] { EnableUI(false); });
    RaiseUIAppClosed();
}

void ScreenControl::CloseScreenData() {
    menus_->ClearWorkingProfile();
    Guarded(ErrorForm::SessionBox, [&] { ClearFieldControls(); });
    ResetAdminRight();
    Guarded(ErrorForm::SessionBox, [&] { CloseDataSources(); });
    Guarded(ErrorForm::SessionBox, [&] { ReleaseDBLinks(); });
}

void ScreenControl::Hide() {
    if (DeferCloseDuringYield(true)) return;
    platform::GuardedStep(constants_.className, [&] { CloseUIApp(); });
    layout_->Clear();
    ReleaseWrapperCollections();
    menus_->ReleaseTabManager();
    properties_->ReleaseFont();
    ReleaseResources();
    ReleaseUIIcon();
}

void ScreenControl::Terminate() {
    menus_->ReleaseTabManager();
    properties_->ReleaseFont();
    properties_->ReleasePictures();
    platform::GuardedStep(constants_.className, [&] { CloseDataSources(); });
    customizable_.reset();
    closedControls_.reset();
    appControls_.reset();
    dsControls_.reset();
    dbLinks_.reset();
    ReleaseResources();
    ReleaseUIIcon();
    RemoveClosedUIControls();
    ReleaseSessionObjects();
}

bool ScreenControl::CheckCancel() {
    YieldToMessageLoop();
    return cancel_;
}

void ScreenControl::RefreshControl() {
    surface_.SetEnabled(false);
    surface_.SetEnabled(true);
    surface_.Refresh();
    YieldToMessageLoop();
}

void ScreenControl::SetRunActive(bool active) {
    if (active) cancel_ = false;
    if (auto cancelButton = AppControl("cmdCancel")) cancelButton->SetUIVisibleFlag(active);
}

void ScreenControl::ClearFieldControls() {
    Guarded(ErrorForm::SessionBox, [&] { ClearScreenHook(); });
    for (ui::Control* child : surface_.Controls()) {
        if (auto* field = dynamic_cast<ui::AccpacFieldEditControl*>(child)) {
            Guarded(ErrorForm::SessionBox, [&] { field->Clear(); });
        }
    }
    Guarded(ErrorForm::SessionBox, [&] { ReleaseScreenObjects(); });
}

void ScreenControl::ReleaseDBLinks() {
    Guarded(ErrorForm::SessionNoBox, [&] {
        if (dbLinks_) RemoveEntries(*dbLinks_);
    });
    if (companyLinkRW_) Guarded(ErrorForm::SessionNoBox, [&] { companyLinkRW_->Close(); });
    companyLinkRW_.reset();
    connection_.reset();
}

void ScreenControl::ReleaseWrapperCollections() {
    EmptyCollection(customizable_);
    EmptyCollection(closedControls_);
    EmptyCollection(appControls_);
    EmptyCollection(dsControls_);
    EmptyCollection(dbLinks_);
}

void ScreenControl::ReleaseSessionObjects() {
    companyLinkRW_.reset();
    session_.reset();
    sessionMgr_.reset();
}

void ScreenControl::ReleaseResources() {
    resApp_.reset();
    resUI_.reset();
    resTmpl_.reset();
    loadedLanguage_.clear();
}

void ScreenControl::YieldToMessageLoop() {
    {
        YieldScope scope(yieldDepth_);
        if (services_.ui != nullptr && services_.ui->messageLoop != nullptr)
            services_.ui->messageLoop->DoEvents();
    }
    if (yieldDepth_ > 0 || !closePending_ || closePosted_) return;
    closePosted_ = true;
    if (services_.ui == nullptr || services_.ui->messageLoop == nullptr) return;
    std::weak_ptr<int> alive = lifetime_;
    services_.ui->messageLoop->Post([this, alive] {
        if (!alive.expired()) RunPendingClose();
    });
}

bool ScreenControl::DeferCloseDuringYield(bool hide) {
    if (yieldDepth_ == 0) return false;
    cancel_ = true;
    closePending_ = true;
    hidePending_ = hidePending_ || hide;
    return true;
}

void ScreenControl::RunPendingClose() {
    closePosted_ = false;
    if (!closePending_ || yieldDepth_ > 0) return;
    const bool hide = hidePending_;
    closePending_ = false;
    hidePending_ = false;
    if (hide) {
        Hide();
    } else {
        CloseUIApp();
    }
}

}  // namespace qz

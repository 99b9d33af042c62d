/*
 * Takes an open screen down again and keeps that from happening while one of its own calls is
 * still waiting in the message loop. CloseUIApp closes fields, data sources, links and session in
 * that order; Hide does the same and then drops wrappers, menus and resources. YieldToMessageLoop
 * counts its nesting in yieldDepth_, and a close or hide that arrives during a yield is noted and
 * posted for later. Such a close, or one refused because a run is active, sets cancel_, which the
 * run reads through CheckCancel.
 */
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
    if (!state_.userMode || !state_.uiAppIsOpen) return true;
    if (!state_.openingFinished || mousePointer_ == kHourglass) return false;
    // Starts true so that a failed lookup counts as an active run and the close is refused.
    bool runActive = true;
    platform::GuardedStep(constants_.className,
                          [&] { runActive = AppControl("cmdCancel")->UIVisibleFlag(); });
    if (!runActive) {
        bool mayClose = true;
        platform::GuardedStep(constants_.className, [&] { mayClose = MayCloseHook(); });
        return mayClose;
    }
    cancel_ = true;
    return false;
}

void ScreenControl::CloseUIApp() {
    if (DeferCloseDuringYield(false)) return;
    if (!state_.userMode || !state_.uiAppIsOpen) {
        state_.uiAppIsOpen = false;
        return;
    }
    // Raised before anything is closed, so handlers still find the session and data in place.
    notices_.Raise([](ScreenEvents& e) { e.BeforeUIAppClosed(); });
    Guarded(ErrorForm::SessionBox, [&] { CloseScreenData(); });
    // Needs the session, so it comes before the session is closed and released.
    if (constants_.savesWindowSize)
        Guarded(ErrorForm::SessionBox, [&] { layout_->SaveWindowSize(state_.session.get()); });
    state_.companyId.clear();
    if (state_.session) Guarded(ErrorForm::SessionBox, [&] { state_.session->Close(); });
    state_.session.reset();
    state_.sessionMgr.reset();
    state_.uiAppIsOpen = false;
    menus_->SetHelpFile();
    Guarded(ErrorForm::SessionBox, [&] { EnableUI(false); });
    RaiseUIAppClosed();
}

void ScreenControl::CloseScreenData() {
    menus_->ClearWorkingProfile();
    // Works down from users to providers: fields, data sources, links. Each step has its own
    // guard, so a failure in one still lets the next run.
    Guarded(ErrorForm::SessionBox, [&] { ClearFieldControls(); });
    state_.adminRight = false;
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
    state_.customizable.reset();
    state_.closedControls.reset();
    state_.appControls.reset();
    state_.dsControls.reset();
    state_.dbLinks.reset();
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
    // Cleared at the start of a run and not at its end, so the caller can still tell that it was
    // cancelled.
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
        if (state_.dbLinks) RemoveEntries(*state_.dbLinks);
    });
    if (state_.companyLinkRW)
        Guarded(ErrorForm::SessionNoBox, [&] { state_.companyLinkRW->Close(); });
    state_.companyLinkRW.reset();
    connection_.reset();
}

void ScreenControl::ReleaseWrapperCollections() {
    EmptyCollection(state_.customizable);
    EmptyCollection(state_.closedControls);
    EmptyCollection(state_.appControls);
    EmptyCollection(state_.dsControls);
    EmptyCollection(state_.dbLinks);
}

void ScreenControl::ReleaseSessionObjects() {
    state_.companyLinkRW.reset();
    state_.session.reset();
    state_.sessionMgr.reset();
}

void ScreenControl::ReleaseResources() {
    state_.resApp.reset();
    state_.resUI.reset();
    state_.resTmpl.reset();
    state_.loadedLanguage.clear();
}

void ScreenControl::YieldToMessageLoop() {
    {
        YieldScope scope(yieldDepth_);
        if (services_.ui != nullptr && services_.ui->messageLoop != nullptr)
            services_.ui->messageLoop->DoEvents();
    }
    // The scope above has ended, so this depth counts the outer yields alone. With one yield
    // inside another, the inner one sees 1 and leaves; the outer one sees 0 and posts the close.
    if (yieldDepth_ > 0 || !closePending_ || closePosted_) return;
    closePosted_ = true;
    if (services_.ui == nullptr || services_.ui->messageLoop == nullptr) return;
    std::weak_ptr<int> alive = lifetime_;
    // Posted instead of called, so the code that yielded can return before its objects are
    // released. The weak pointer keeps the callback from touching a control that is gone.
    services_.ui->messageLoop->Post([this, alive] {
        if (!alive.expired()) RunPendingClose();
    });
}

bool ScreenControl::DeferCloseDuringYield(bool hide) {
    if (yieldDepth_ == 0) return false;
    cancel_ = true;
    closePending_ = true;
    // A hide wins over a plain close: true followed by false stays true.
    hidePending_ = hidePending_ || hide;
    return true;
}

void ScreenControl::RunPendingClose() {
    closePosted_ = false;
    // If this runs inside another yield, closePosted_ is already false, so the end of that yield
    // posts it again.
    if (!closePending_ || yieldDepth_ > 0) return;
    const bool hide = hidePending_;
    // Cleared before closing, since CloseUIApp reaches RefreshControl through EnableUI and yields
    // there; a flag still set would post a second close.
    closePending_ = false;
    hidePending_ = false;
    if (hide) {
        Hide();
    } else {
        CloseUIApp();
    }
}

}  // namespace qz

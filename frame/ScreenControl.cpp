/*
 * Builds the common frame of a screen, resets it to its closed state, passes events to the
 * container and reports errors. The constructor wires the parts around one shared ScreenState;
 * Initialize then clears that state and calls the screen's hooks, and InitProperties or
 * ReadProperties settles user mode and hides the children. The Fire methods send events through
 * notices_, which also shows the message boxes of StdErrorHandler. Most calls into screen code and
 * child controls are guarded so that one failure does not stop the steps after it.
 */
#include "frame/ScreenControl.h"

#include "frame/ScreenLayout.h"
#include "frame/ScreenMenus.h"
#include "frame/ScreenOpening.h"
#include "frame/ScreenProperties.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBoxService.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr long kNoClientSite = 398;

}  // namespace

// Members are built in the order the class declares them, not the order written here. The parts
// receive references to constants_, services_, notices_, surface_ and state_, so these must stay
// declared before them, and opening_ after the three parts it is given. The arguments are moved
// from, so later initializers read the members. No screen hook may be called from here, because
// the derived class does not exist yet.
ScreenControl::ScreenControl(ScreenConstants constants, ScreenServices services)
    : constants_(std::move(constants)),
      services_(std::move(services)),
      notices_(constants_.className, services_.ui),
      surface_(constants_.className),
      properties_(std::make_unique<ScreenProperties>(constants_, surface_, notices_)),
      layout_(std::make_unique<ScreenLayout>(constants_, services_, surface_, notices_)),
      menus_(std::make_unique<ScreenMenus>(*this, state_, static_cast<ScreenSteps&>(*this))),
      opening_(std::make_unique<ScreenOpening>(
          *this, state_, static_cast<ScreenSteps&>(*this),
          ScreenOpening::Parts{*properties_, *layout_, *menus_, notices_})) {
    surface_.SetServices(services_.ui);
    AddStandardChildren();
}

// Defined here because the header only forward-declares the parts, and unique_ptr needs their
// complete types to delete them.
ScreenControl::~ScreenControl() = default;

void ScreenControl::AddStandardChildren() {
    menus_->AddStandardMenus();
    // A click only sets the cancel flag; a run notices it when it next asks CheckCancel or
    // CancelRequested.
    surface_.Add<ui::CommandButton>("cmdCancel").OnClick = [this] { RequestCancel(); };
    surface_.Add<ui::CommandButton>("APP_Close_Button");
    surface_.OnResize = [this] { Resize(); };
    menus_->WireStandardCommands();
}

ui::Control* ScreenControl::Child(const std::string& key) const {
    // Remains null when the lookup fails, since the guarded step drops the error; callers must
    // test the result.
    ui::Control* child = nullptr;
    platform::GuardedStep(constants_.className, [&] { child = &surface_.GetByKey(key); });
    return child;
}

std::shared_ptr<platform::sdk::ACCPACControl> ScreenControl::AppControl(
    const std::string& key) const {
    if (!state_.appControls || !state_.appControls->Exists(key)) return nullptr;
    return state_.appControls->Item(key);
}

// Brings the control to the closed state: no language, session, company or administrator right.
// Several hooks run on the way, so the order decides what they can still see.
void ScreenControl::Initialize() {
    surface_.SetKeyPreview(true);
    layout_->TakeDesignSize();
    state_.userMode = true;
    state_.uiAppIsOpen = false;
    state_.openingFinished = false;
    state_.resApp.reset();
    state_.resUI.reset();
    state_.resTmpl.reset();
    state_.loadedLanguage.clear();
    state_.moduleName.clear();
    CreateClosedUIControls();
    menus_->SetHelpFile();
    SetBuiltInTexts();
    SetMenuHelpIDs();
    // Runs before the session and collections below are released, and a failure in it does not
    // stop the reset.
    platform::GuardedStep(constants_.className, [&] { InitializeControlsHook(); });
    state_.dbLinks.reset();
    state_.dsControls.reset();
    state_.appControls.reset();
    state_.closedControls.reset();
    state_.customizable.reset();
    state_.sessionMgr.reset();
    state_.session.reset();
    state_.companyLinkRW.reset();
    // The screen's CloseDataSources runs after the links, collections and session have been
    // released, so it must cope with finding them null.
    Guarded(ErrorForm::Silent, [&] { CloseDataSources(); });
    properties_->NewFont(false);
    menus_->ClearWorkingProfile();
    state_.companyId.clear();
    state_.adminRight = false;
    platform::GuardedStep(constants_.className, [&] { ClearScreenHook(); });
    properties_->ClearSignOn();
    // Runs last, on the fully reset state, and unguarded: an exception from it leaves Initialize.
    InitializeHook();
}

void ScreenControl::SetMenuHelpIDs() {
    menus_->SetStandardMenuHelpIDs();
    Guarded(ErrorForm::Silent, [&] { SetScreenMenuHelpIDs(); });
}

void ScreenControl::InitProperties() {
    DetectUserMode();
    HideChildControls();
}

void ScreenControl::ReadProperties(PropertyBag* bag) {
    // Without a bag the properties keep their present values, but the two steps below still run.
    if (bag != nullptr) properties_->ReadFrom(*bag);
    // Each step has its own guard, so the children are hidden even when user mode could not be
    // determined. InitProperties runs the same steps unguarded.
    Guarded(ErrorForm::Silent, [&] { DetectUserMode(); });
    Guarded(ErrorForm::Silent, [&] { HideChildControls(); });
}

void ScreenControl::WriteProperties(PropertyBag* bag) {
    if (bag != nullptr) properties_->WriteTo(*bag);
}

// Assumes user mode when there is no sink or the sink reports that it has no client site. Any
// other error is passed on and leaves the previous mode in place.
void ScreenControl::DetectUserMode() {
    ScreenEvents* sink = notices_.Sink();
    if (sink == nullptr) {
        state_.userMode = true;
        return;
    }
    try {
        state_.userMode = sink->AmbientUserMode();
    } catch (const platform::PlatformError& e) {
        if (e.Number() != kNoClientSite) throw;
        state_.userMode = true;
    }
}

void ScreenControl::HideChildControls() {
    HideAndDisableChildren();
    // Children are hidden in both modes, but data sources get the program name only in user mode.
    // Each has its own guard, so one that refuses the name does not keep it from the others.
    if (!state_.userMode) return;
    for (ui::Control* child : surface_.Controls()) {
        if (auto* dataSource = dynamic_cast<ui::AccpacDataSource*>(child)) {
            platform::GuardedStep(constants_.className,
                                  [&] { dataSource->SetProgramName(constants_.programId); });
        }
    }
}

void ScreenControl::FireAfterCtlClick(const std::string& strFormName,
                                      const std::string& strCtlName) {
    // Copied before the event goes out, so the handler's text stays the same even if the caller's
    // strings change while it runs. The other Fire methods with text arguments do likewise.
    const std::string form = strFormName, control = strCtlName;
    notices_.Raise([&](ScreenEvents& e) { e.AfterCtlClick(form, control); });
}

void ScreenControl::FireBeforeCtlClick(const std::string& strFormName,
                                       const std::string& strCtlName, std::int32_t& pStatus) {
    const std::string form = strFormName, control = strCtlName;
    // The status goes by reference, not as a copy, so the container's answer reaches the caller.
    notices_.Raise([&](ScreenEvents& e) { e.BeforeCtlClick(form, control, pStatus); });
}

void ScreenControl::FireCloseSplashScreen() { notices_.CloseSplashScreen(); }

void ScreenControl::FireOnLaunchObject(const std::string& strTargetClass,
                                       const std::string& strCodebase,
                                       const std::string& strObjectHandle) {
    const std::string target = strTargetClass, codebase = strCodebase, handle = strObjectHandle;
    notices_.Raise([&](ScreenEvents& e) { e.OnLaunchObject(target, codebase, handle); });
}

void ScreenControl::FireOnLaunchURL(const std::string& strURL) {
    const std::string url = strURL;
    notices_.Raise([&](ScreenEvents& e) { e.OnLaunchURL(url); });
}

void ScreenControl::FireOnPopupClosed(const std::string& strPopupName) {
    const std::string name = strPopupName;
    notices_.Raise([&](ScreenEvents& e) { e.OnPopupClosed(name); });
}

void ScreenControl::FireOnPopupOpened(const std::string& strPopupName,
                                      DSControlCollection& popupDSs, ControlCollection& popupCtls,
                                      std::string& strPopupCaption, ui::PicturePtr& icoPopup) {
    const std::string name = strPopupName;
    notices_.Raise([&](ScreenEvents& e) {
        // The caption and icon are the caller's own variables, so the container can replace them;
        // only the name is a copy.
        e.OnPopupOpened(name, popupDSs, popupCtls, strPopupCaption, icoPopup);
    });
}

void ScreenControl::RaiseUIAppClosed() {
    // Set before the event, so a handler that asks OpeningFinished already gets true.
    state_.openingFinished = true;
    notices_.Raise([](ScreenEvents& e) { e.OnUIAppClosed(); });
}

// Silent failures end here. Otherwise the splash screen is closed first, and errors waiting in the
// session are shown whatever the form. Only the SessionBox form with no session errors goes on to
// the message box.
void ScreenControl::StdErrorHandler(const platform::PlatformError& failure, ErrorForm form) {
    if (form == ErrorForm::Silent) return;
    FireCloseSplashScreen();
    bool fromSession = false;
    platform::GuardedStep(constants_.className, [&] {
        if (state_.session && state_.session->Errors().Count() > 0) {
            // Set before the display call, so if showing the session's errors fails, no second box
            // follows.
            fromSession = true;
            services_.errorDisplay->Show(*state_.session);
        }
    });
    if (form != ErrorForm::SessionBox || fromSession) return;
    // Built-in texts that stand when the template resources are not loaded or a string cannot be
    // read.
    std::string title = "Error";
    std::string text = kResourcesUnavailable;
    platform::GuardedStep(constants_.className, [&] {
        if (!state_.resTmpl) return;
        title = state_.resTmpl->LoadString(102);
        // The message reads: string 103, the error number, string 104, an empty line, then the
        // description.
        text = state_.resTmpl->LoadString(103) + std::to_string(failure.Number()) +
               state_.resTmpl->LoadString(104) + kCrLf + kCrLf + failure.Description();
    });
    platform::GuardedStep(constants_.className, [&] {
        notices_.ShowBox(text, title, ui::MsgIcon::Critical, true, failure.HelpContext(),
                         failure.HelpFile());
    });
}

AccpacConnection& ScreenControl::Connection() {
    // Created on the first call and then kept, so HasConnection answers false until something has
    // asked for the connection.
    if (!connection_) connection_ = std::make_unique<AccpacConnection>(services_);
    return *connection_;
}

}  // namespace qz

/*
 * Takes a screen from being shown to being open, or back to its closed look. Show prepares
 * resources and control wrappers, OpenUIApp opens the session, and OpenOnSession continues on it
 * with resources, layout and OpenScreen, which sets up links, data sources, the access right and
 * the screen itself. The stages share state_: uiAppIsOpen turns true as soon as the session is
 * open, before the screen is ready, and FailOpening takes it back if OpenScreen fails. Most steps
 * run in a guard that catches a failure and returns false, so the caller decides whether to go on
 * or to undo.
 */
#include "frame/ScreenOpening.h"

#include <algorithm>

#include "frame/AccpacConnection.h"
#include "frame/FinderLinks.h"
#include "frame/ScreenControl.h"
#include "frame/ScreenLayout.h"
#include "frame/ScreenMenus.h"
#include "frame/ScreenNotices.h"
#include "frame/ScreenProperties.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/sdk/ACCPACSystemManager.h"

namespace qz {

namespace ui = platform::ui;

namespace {

// The key under which InitCompanyLinks files the read-write company link in dbLinks.
constexpr const char* kCompanyLinkKey = "mDBLinkCmpRW";
constexpr int kCompanyDatabase = 1;
constexpr int kReadWrite = 0;
// Help contexts of the message boxes: this one goes with the warning about kept resources, the
// four below with the error boxes of FailOpening.
constexpr long kHelpResourcesFallback = 10000;
constexpr long kHelpCompanyLinks = 10010;
constexpr long kHelpDataSources = 10020;
constexpr long kHelpAccessTest = 10030;
constexpr long kHelpNoAccess = 10040;

// ApplyControlState switches these entries on only for a user with the admin right. They are
// matched by exact name, so a renamed menu entry must be renamed here too.
const char* const kCustomizeEntries[] = {"mnuFile_Customize", "mnuFile_s2", "popmnuFile_Customize",
                                         "popmnuFile_s2"};

bool IsCustomizeEntry(const std::string& name) {
    return std::any_of(std::begin(kCustomizeEntries), std::end(kCustomizeEntries),
                       [&](const char* entry) { return name == entry; });
}

platform::PlatformError ObjectMissing(const std::string& source) {
    return platform::PlatformError(platform::errors::kObjectMissing, source,
                                   "Object variable or With block variable not set");
}

}  // namespace

void ScreenOpening::Show() {
    // A failed refresh is dropped and does not stop the opening.
    platform::GuardedStep(screen_.Constants().className, [&] { screen_.RefreshControl(); });
    // Shown again while open: the wrappers keep the flags the screen set.
    if (!state_.uiAppIsOpen && !PrepareFirstShow()) return;
    // This and the event below also run when an open screen is shown again; OpenUIApp then returns
    // early in user mode.
    menus_.CreateTabManager();
    notices_.Raise([](ScreenEvents& e) { e.BeforeUIAppOpened(); });
    platform::GuardedStep(screen_.Constants().className, [&] { OpenUIApp(); });
}

// Runs on each Show until a session is open, so a Show after a failed opening starts again from
// fresh wrappers. Language resources are needed only in user mode. If they or the wrappers fail,
// the user is told and false ends the Show before any session is tried.
bool ScreenOpening::PrepareFirstShow() {
    properties_.NewFont(true);
    if (state_.userMode && !platform::GuardedStep(screen_.Constants().className,
                                                  [&] { screen_.LoadLanguageResources(); })) {
        steps_.ShowResourcesMissing();
        return false;
    }
    if (!platform::GuardedStep(screen_.Constants().className, [&] { BuildWrapperCollections(); })) {
        steps_.ShowInitFailure();
        return false;
    }
    layout_.Build(state_.userMode, state_.texts, menus_.HelpFile());
    return true;
}

void ScreenOpening::BuildWrapperCollections() {
    // New collections replace the old ones, so wrappers from an earlier attempt are not kept
    // beside the new ones.
    state_.dbLinks = std::make_shared<DBLinkCollection>();
    state_.dsControls = std::make_shared<DSControlCollection>();
    state_.appControls = std::make_shared<ControlCollection>();
    state_.closedControls = std::make_shared<ControlCollection>();
    state_.customizable = std::make_shared<platform::sdk::ACCPACCustCtls>();
    for (ui::Control* child : screen_.Surface().Controls()) {
        platform::PlatformError failure;
        if (!platform::GuardedStep(
                screen_.Constants().className, [&] { AddToWrapperCollections(*child); },
                &failure)) {
            // One child that cannot be wrapped ends the whole build; PrepareFirstShow catches this
            // and reports it.
            throw failure;
        }
    }
}

// Puts a child in at most one of the three control groups, and the first matching test wins. Data
// sources and the closed-screen frame and label must be tested before the general case, or they
// could be switched on and off with the screen's own controls.
void ScreenOpening::AddToWrapperCollections(ui::Control& child) {
    if (auto* dataSource = dynamic_cast<ui::AccpacDataSource*>(&child)) {
        state_.dsControls->Add(*dataSource);
    } else if (&child == state_.closedFrame || &child == state_.closedLabel) {
        state_.closedControls->Add(child);
    } else if (child.Name() == "popmnuTopLevel") {
        // Stays hidden: it only pops up.
    } else if (child.Kind() == "Menu" || !child.IsInvisibleKind()) {
        // Menus get a wrapper whatever IsInvisibleKind says, but stay out of customizable, as do
        // decorative kinds and the close button. A visible, non-decorative field lands in both
        // collections, sharing one wrapper.
        auto wrapper = state_.appControls->Add(child);
        const bool decorative = child.Kind() == "Menu" || child.IsDecorativeKind() ||
                                child.Name() == "APP_Close_Button";
        if (!decorative) state_.customizable->Add(wrapper);
    }
}

// Outside user mode the controls are just switched on and no session is opened. In user mode both
// control groups are hidden first, and the outcome then decides which one comes back.
void ScreenOpening::OpenUIApp() {
    if (!state_.userMode) {
        EnableUI(true);
        return;
    }
    if (state_.uiAppIsOpen) return;
    // Worked out anew for each step, because resTmpl can change while the screen opens; without it
    // errors are handled silently.
    const auto form = [&] { return state_.resTmpl ? ErrorForm::SessionBox : ErrorForm::Silent; };
    steps_.Guarded(form(), [&] {
        SetAppControlsState(false);
        SetClosedControlsState(false);
    });
    steps_.Guarded(form(), [&] { OpenSession(); });
    // OpenSession reports its result only through this flag: it is false both after a failure and
    // when a session was created but is not open.
    if (state_.uiAppIsOpen) {
        OpenOnSession();
        return;
    }
    screen_.FireCloseSplashScreen();
    steps_.Guarded(form(), [&] {
        notices_.ShowBox(state_.texts.noSessionMessage, state_.texts.uiName, ui::MsgIcon::None);
    });
    state_.companyId.clear();
    state_.session.reset();
    state_.sessionMgr.reset();
    steps_.Guarded(form(), [&] { EnableUI(false); });
    steps_.RaiseUIAppClosed();
}

void ScreenOpening::OpenOnSession() {
    const auto form = [&] { return state_.resTmpl ? ErrorForm::SessionBox : ErrorForm::Silent; };
    steps_.Guarded(form(), [&] { state_.companyId = state_.session->CompanyID(); });
    steps_.Guarded(form(), [&] { steps_.AfterSessionOpenedHook(); });
    // On false the session has already been closed and the user told.
    if (!ReloadResourcesForSession()) return;
    platform::GuardedStep(screen_.Constants().className, [&] {
        layout_.ApplyResource(state_.resUI.get());
        layout_.RestoreSavedSize(state_.session.get());
        platform::sdk::ACCPACSystemManager::ApplyTemplateFont(
            state_.resTmpl ? state_.resTmpl->Platform() : nullptr, screen_.Surface(), false);
    });
    // Starts as true so that an exception out of OpenScreen, which leaves it unset, also counts as
    // a failed opening.
    bool failed = true;
    platform::GuardedStep(screen_.Constants().className, [&] { failed = OpenScreen(); });
    if (failed) return;
    // Comes after OpenScreen because InitCompanyLinks has to fill the connection first.
    platform::GuardedStep(screen_.Constants().className,
                          [&] { LinkFinders(screen_.Surface(), screen_.Connection()); });
    steps_.Guarded(form(), [&] { EnableUI(true); });
    steps_.Guarded(form(), [&] { steps_.AfterScreenOpenedHook(); });
    // Set before the event, so a handler that looks at the state finds the opening finished.
    state_.openingFinished = true;
    notices_.Raise([](ScreenEvents& e) { e.OnUIAppOpened(); });
}

// Loads the resources again now that there is a session. If that fails, the set loaded before is
// put back and the screen goes on with a warning, provided all three parts are there; if one is
// missing, the session is closed and false is returned.
bool ScreenOpening::ReloadResourcesForSession() {
    // Copies taken before the load, since a load that fails halfway may have replaced some of
    // them.
    const auto app = state_.resApp, screenModule = state_.resUI, tmpl = state_.resTmpl;
    const std::string language = state_.loadedLanguage;
    if (platform::GuardedStep(screen_.Constants().className,
                              [&] { screen_.LoadLanguageResources(); }))
        return true;
    state_.resApp = app;
    state_.resUI = screenModule;
    state_.resTmpl = tmpl;
    state_.loadedLanguage = language;
    if (!state_.resApp || !state_.resUI || !state_.resTmpl) {
        steps_.ReleaseResources();
        state_.companyId.clear();
        ForgetSession(true);
        state_.uiAppIsOpen = false;
        steps_.ShowResourcesMissing();
        return false;
    }
    menus_.SetHelpFile();
    steps_.Guarded(ErrorForm::Silent, [&] { steps_.LoadResourceTexts(); });
    screen_.FireCloseSplashScreen();
    platform::GuardedStep(screen_.Constants().className, [&] {
        notices_.ShowBox(state_.texts.resourcesFallbackMessage + " " + state_.moduleName + ".dll",
                         state_.texts.warningTitle, ui::MsgIcon::Exclamation, true,
                         kHelpResourcesFallback);
    });
    return true;
}

void ScreenOpening::OpenSession() {
    if (!state_.userMode) {
        state_.uiAppIsOpen = false;
        return;
    }
    // True here means only that nothing was thrown; the session may still not be open. An existing
    // manager or session is reused.
    const bool opened = steps_.Guarded(ErrorForm::SessionNoBox, [&] {
        if (!state_.sessionMgr) state_.sessionMgr = NewSessionManager();
        if (!state_.session) state_.session = CreateSession();
        state_.uiAppIsOpen = state_.session && state_.session->IsOpened();
    });
    if (opened) return;
    state_.companyId.clear();
    state_.session.reset();
    state_.sessionMgr.reset();
    state_.uiAppIsOpen = false;
}

std::shared_ptr<Session> ScreenOpening::CreateSession() {
    ScreenProperties& properties = properties_;
    // The manager may change the sign-on id, also when it fails.
    std::int32_t sessionId = properties.SessionID();
    try {
        auto session = state_.sessionMgr->CreateSession(properties.ObjectHandle(), sessionId);
        properties.SetSessionID(sessionId);
        return session;
    } catch (...) {
        // The id is stored before rethrowing, so the next attempt starts from the value the
        // manager left.
        properties.SetSessionID(sessionId);
        throw;
    }
}

std::shared_ptr<SessionManager> ScreenOpening::NewSessionManager() {
    // The manager gets its identity and server name before it is returned, so a failure in between
    // leaves state_.sessionMgr empty and the next attempt builds a new one.
    auto manager = screen_.Services().sessionManagers->Create(kSessionMgrProgId);
    manager->SetAppID(kAppID);
    manager->SetAppVersion(kAppVersion);
    manager->SetProgramName(screen_.Constants().programId);
    manager->SetServerName(properties_.ServerName());
    return manager;
}

// Returns true when the opening failed. Each step runs only if the one before succeeded, and the
// three flags record how far it got. If OpenDataSources throws, for example, links is true, the
// other two are false, and FailOpening receives the caught error.
bool ScreenOpening::OpenScreen() {
    bool links = false, dataSources = false, right = false;
    platform::PlatformError failure;
    bool failureKept = false;
    const auto step = [&](auto&& work) {
        if (platform::GuardedStep(screen_.Constants().className, work, &failure)) return true;
        failureKept = true;
        return false;
    };
    if (step([&] { InitCompanyLinks(); })) {
        links = true;
        if (step([&] { steps_.OpenDataSources(); })) {
            dataSources = true;
            bool granted = false;
            // A refused right is not an error: nothing is thrown, failureKept stays false and
            // FailOpening gets an empty error.
            if (step([&] { granted = steps_.CheckAccessRight(); }) && granted) {
                right = true;
                if (RunInitScreen()) return false;
            }
        }
    }
    FailOpening(failureKept ? failure : platform::PlatformError(), links, dataSources, right);
    return true;
}

// Undoes the opening from the last step reached back to the session: data sources, then links,
// then session. Each undo step has its own guard, so one failure does not keep the rest from
// running. With links and dataSources true, right false and error number 0, the user sees the
// no-access box, then everything is closed.
void ScreenOpening::FailOpening(const platform::PlatformError& failure, bool links,
                                bool dataSources, bool right) {
    const auto quietly = [&](auto&& work) {
        platform::GuardedStep(screen_.Constants().className, work);
    };
    screen_.FireCloseSplashScreen();
    steps_.StdErrorHandler(failure, ErrorForm::SessionNoBox);
    if (right) {
        state_.adminRight = false;
    } else if (dataSources) {
        // A number other than 0 means the check itself failed; 0 means it ran and the right was
        // refused.
        if (failure.Number() != 0) {
            quietly([&] { ShowErrorBox(state_.texts.accessTestMessage, kHelpAccessTest); });
        } else {
            quietly([&] { ShowErrorBox(state_.texts.noAccessMessage, kHelpNoAccess); });
        }
        state_.adminRight = false;
    }
    if (dataSources) {
        quietly([&] { steps_.ClearScreenHook(); });
        quietly([&] { steps_.CloseDataSources(); });
    } else if (links) {
        quietly([&] { ShowErrorBox(state_.texts.dataSourcesMessage, kHelpDataSources); });
    }
    if (links) {
        quietly([&] { screen_.ReleaseDBLinks(); });
    } else {
        quietly([&] { ShowErrorBox(state_.texts.companyLinksMessage, kHelpCompanyLinks); });
        quietly([&] {
            // InitCompanyLinks may have filed its link before failing, so the entries are removed
            // here.
            if (state_.dbLinks) RemoveEntries(*state_.dbLinks);
        });
    }
    state_.companyId.clear();
    ForgetSession(true);
    state_.uiAppIsOpen = false;
    menus_.SetHelpFile();
    quietly([&] { EnableUI(false); });
    steps_.RaiseUIAppClosed();
}

void ScreenOpening::ShowErrorBox(const std::string& text, long helpContext) {
    screen_.FireCloseSplashScreen();
    notices_.ShowBox(text, state_.texts.errorTitle, ui::MsgIcon::Critical, true, helpContext);
}

// A failing Close is dropped, and the session and its manager are let go regardless.
void ScreenOpening::ForgetSession(bool close) {
    if (close && state_.session)
        platform::GuardedStep(screen_.Constants().className, [&] { state_.session->Close(); });
    state_.session.reset();
    state_.sessionMgr.reset();
}

void ScreenOpening::InitCompanyLinks() {
    if (!state_.dbLinks) return;
    try {
        state_.companyLinkRW = state_.session->OpenDBLink(kCompanyDatabase, kReadWrite);
        if (state_.companyLinkRW) state_.dbLinks->Add(kCompanyLinkKey, state_.companyLinkRW);
        AccpacConnection& connection = screen_.Connection();
        connection.SetSession(state_.session);
        connection.SetObjectHandle(properties_.ObjectHandle());
        connection.SetSignonID(properties_.SessionID());
        connection.SetUserControl(&screen_);
        connection.SetResApp(state_.resApp);
        connection.SetResTmpl(state_.resTmpl);
        connection.SetResUI(state_.resUI);
        connection.SetCompanyDBLinkRW(state_.companyLinkRW);
        // By now the connection holds the session, resources and link. A refusal is shown through
        // the connection and then thrown as error 1, so OpenScreen treats the links as not opened.
        if (!connection.AllocatePIB()) {
            connection.PutError(state_.resApp->LoadString(26018));
            connection.ShowErrors();
            throw platform::PlatformError(1, state_.resUI->LoadString(101),
                                          state_.resApp->LoadString(26018));
        }
    } catch (...) {
        state_.companyLinkRW.reset();
        throw;
    }
}

// The admin right is enough by itself, and a screen without a securityResource lets everyone in;
// otherwise the right to that resource decides. The stored adminRight also controls the Customize
// entries: a user without it may open an unrestricted screen but does not get them.
bool ScreenOpening::CheckAccessRight() {
    if (!state_.companyLinkRW) throw ObjectMissing(screen_.Constants().className);
    state_.adminRight = state_.companyLinkRW->AccessRight(kAdminRight);
    if (state_.adminRight) return true;
    if (!screen_.Constants().securityResource) return true;
    return state_.companyLinkRW->AccessRight(*screen_.Constants().securityResource);
}

// Switches the macro and UI flags of every wrapper back on, then applies customisation and menu
// visibility, and only then starts the screen. A throw from InitScreen and a plain false look the
// same to OpenScreen.
bool ScreenOpening::RunInitScreen() {
    if (state_.appControls) {
        for (const auto& [key, wrapper] : *state_.appControls) {
            // Guarded one by one, so a control that fails does not stop the others.
            platform::GuardedStep(screen_.Constants().className, [&] {
                wrapper->SetMacroEnabledFlag(true);
                wrapper->SetUIEnabledFlag(true);
                wrapper->SetMacroVisibleFlag(true);
                wrapper->SetUIVisibleFlag(true);
            });
        }
    }
    menus_.ApplyCustomization();
    menus_.ApplyImportVisibility();
    menus_.ApplyScreenMenuVisibility();
    bool ready = false;
    if (!platform::GuardedStep(screen_.Constants().className, [&] { ready = steps_.InitScreen(); }))
        return false;
    return ready;
}

// Shows either the screen's controls or the closed-screen ones. Outside user mode the screen's
// controls are shown whatever open says.
void ScreenOpening::EnableUI(bool open) {
    if (!state_.userMode || open) {
        SetAppControlsState(true);
        SetClosedControlsState(false);
    } else {
        SetClosedControlsState(true);
        SetAppControlsState(false);
    }
    screen_.RefreshControl();
}

void ScreenOpening::SetAppControlsState(bool state) {
    if (!state_.appControls) return;
    for (const auto& [key, wrapper] : *state_.appControls) ApplyControlState(*wrapper, state);
}

void ScreenOpening::SetClosedControlsState(bool state) {
    if (!state_.closedControls) return;
    for (const auto& [key, wrapper] : *state_.closedControls) ApplyControlState(*wrapper, state);
}

void ScreenOpening::ApplyControlState(platform::sdk::ACCPACControl& wrapper, bool state) {
    // With state true and adminRight false, mnuFile_Customize gets false and is hidden, while an
    // ordinary control gets true.
    const bool value = IsCustomizeEntry(wrapper.Name()) ? state && state_.adminRight : state;
    if (value) {
        wrapper.SetTmplEnabledFlag(true);
        wrapper.SetTmplVisibleFlag(true);
    } else {
        // Hiding comes before disabling, the reverse of the order above, so these flags never
        // leave a control visible but disabled on the way.
        wrapper.SetTmplVisibleFlag(false);
        wrapper.SetTmplEnabledFlag(false);
    }
}

// Leaves an active data source untouched, whichever link it uses. The link must be set before
// activation, and a missing one throws. A blank Tag only brings up a message; the source stays
// active.
void ScreenOpening::BindDataSource(ui::AccpacDataSource& dataSource, bool readOnly) {
    if (dataSource.Active()) return;
    AccpacConnection& connection = screen_.Connection();
    const auto link = readOnly ? connection.CompanyDBLinkRO() : connection.CompanyDBLinkRW();
    if (!link) throw ObjectMissing(screen_.Constants().className);
    dataSource.SetDBLink(link->ViewOpener());
    dataSource.SetActive(true);
    if (dataSource.Tag().empty()) {
        notices_.ShowBox(dataSource.Name() + " Tag should not be blank.", state_.texts.uiName,
                         ui::MsgIcon::None);
    }
}

}  // namespace qz

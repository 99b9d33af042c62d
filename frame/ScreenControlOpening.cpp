/*
 * Brings a screen from shown to usable, and back to its closed face when a stage fails. Show
 * prepares font, resources and control wrappers, then OpenUIApp opens the session, and
 * OpenOnSession continues with resources, layout and OpenScreen. OpenScreen goes through company
 * links, data sources, access right and InitScreen in that order; FailOpening undoes the stages
 * that were reached. uiAppIsOpen_ is set once the session is open, well before the screen is
 * ready, while openingFinished_ waits until the screen is opened or reported closed. Two sets of
 * wrappers, one for the open and one for the closed screen, decide which controls are seen.
 */
#include <algorithm>

#include "frame/AccpacConnection.h"
#include "frame/ScreenControl.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/sdk/ACCPACSystemManager.h"
#include "platform/ui/AccpacFieldEditControl.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr const char* kCompanyLinkKey = "mDBLinkCmpRW";
constexpr int kCompanyDatabase = 1;
constexpr int kReadWrite = 0;
constexpr long kHelpResourcesFallback = 10000;
constexpr long kHelpCompanyLinks = 10010;
constexpr long kHelpDataSources = 10020;
constexpr long kHelpAccessTest = 10030;
constexpr long kHelpNoAccess = 10040;

// ApplyControlState shows these entries to holders of the admin right and hides them from others.
const char* const kCustomizeEntries[] = {"mnuFile_Customize", "mnuFile_s2", "popmnuFile_Customize",
                                         "popmnuFile_s2"};

bool IsCustomizeEntry(const std::string& name) {
    return std::any_of(std::begin(kCustomizeEntries), std::end(kCustomizeEntries),
                       [&](const char* entry) { return name == entry; });
}

// The finders of the screen's field edit controls list records of the company.
void LinkFinders(const ui::Container& surface, AccpacConnection& connection) {
    const auto link = connection.CompanyDBLinkRO();
    if (!link) return;
    for (ui::Control* child : surface.Controls()) {
        if (auto* field = dynamic_cast<ui::AccpacFieldEditControl*>(child))
            field->SetViewOpener(link->ViewOpener());
    }
}

}  // namespace

void ScreenControl::Show() {
    platform::GuardedStep(constants_.className, [&] { RefreshControl(); });
    // Shown again while open: the wrappers keep the flags the screen set.
    const auto prepare = [&] {
        if (!font_) {
            font_ = std::make_shared<ui::Font>();
            surface_.SetFont(font_);
        }
        if (userMode_ &&
            !platform::GuardedStep(constants_.className, [&] { LoadLanguageResources(); })) {
            ShowResourcesMissing();
            return false;
        }
        if (!platform::GuardedStep(constants_.className, [&] { BuildWrapperCollections(); })) {
            ShowInitFailure();
            return false;
        }
        InitLayout();
        return true;
    };
    if (!uiAppIsOpen_ && !prepare()) return;
    CreateTabManager();
    Raise([](ScreenEvents& e) { e.BeforeUIAppOpened(); });
    platform::GuardedStep(constants_.className, [&] { OpenUIApp(); });
}

void ScreenControl::BuildWrapperCollections() {
    dbLinks_ = std::make_shared<DBLinkCollection>();
    dsControls_ = std::make_shared<DSControlCollection>();
    appControls_ = std::make_shared<ControlCollection>();
    closedControls_ = std::make_shared<ControlCollection>();
    customizable_ = std::make_shared<platform::sdk::ACCPACCustCtls>();
    for (ui::Control* child : surface_.Controls()) {
        platform::PlatformError failure;
        if (!platform::GuardedStep(
                constants_.className, [&] { AddToWrapperCollections(*child); }, &failure)) {
            // Reported silently here and thrown on, so that Show sees the build fail and stops
            // with its own message.
            StdErrorHandler(failure, ErrorForm::Silent);
            throw failure;
        }
    }
}

void ScreenControl::AddToWrapperCollections(ui::Control& child) {
    if (auto* dataSource = dynamic_cast<ui::AccpacDataSource*>(&child)) {
        dsControls_->Add(*dataSource);
    } else if (&child == closedFrame_ || &child == closedLabel_) {
        closedControls_->Add(child);
    } else if (child.Name() == "popmnuTopLevel") {
        // Stays hidden: it only pops up.
    } else if (child.Kind() == "Menu" || !child.IsInvisibleKind()) {
        auto wrapper = appControls_->Add(child);
        // Decorative controls are wrapped and switched with the rest but are left out of
        // customization. For a customizable one, the wrapper made for appControls_ is added to
        // customizable_ as well.
        const bool decorative = child.Kind() == "Menu" || child.IsDecorativeKind() ||
                                child.Name() == "APP_Close_Button";
        if (!decorative) customizable_->Add(wrapper);
    }
}

void ScreenControl::OpenUIApp() {
    if (!userMode_) {
        EnableUI(true);
        return;
    }
    if (uiAppIsOpen_) return;
    const auto form = [&] { return resTmpl_ ? ErrorForm::SessionBox : ErrorForm::Silent; };
    // Both sets are hidden during opening, so neither face shows until the outcome is known.
    Guarded(form(), [&] {
        SetAppControlsState(false);
        SetClosedControlsState(false);
    });
    Guarded(form(), [&] { OpenSession(); });
    if (uiAppIsOpen_) {
        OpenOnSession();
        return;
    }
    FireCloseSplashScreen();
    Guarded(form(), [&] { ShowBox(texts_.noSessionMessage, texts_.uiName, ui::MsgIcon::None); });
    companyId_.clear();
    session_.reset();
    sessionMgr_.reset();
    Guarded(form(), [&] { EnableUI(false); });
    RaiseUIAppClosed();
}

void ScreenControl::OpenOnSession() {
    // Asked again for each step, because reloading or releasing the resources can change resTmpl_
    // in between.
    const auto form = [&] { return resTmpl_ ? ErrorForm::SessionBox : ErrorForm::Silent; };
    Guarded(form(), [&] { companyId_ = session_->CompanyID(); });
    Guarded(form(), [&] { AfterSessionOpenedHook(); });
    if (!ReloadResourcesForSession()) return;
    platform::GuardedStep(constants_.className, [&] {
        ApplyResourceLayout();
        RestoreSavedSize();
        platform::sdk::ACCPACSystemManager::ApplyTemplateFont(
            resTmpl_ ? resTmpl_->Platform() : nullptr, surface_, false);
    });
    // Starts true, so an exception that leaves OpenScreen also ends the opening here.
    bool failed = true;
    platform::GuardedStep(constants_.className, [&] { failed = OpenScreen(); });
    if (failed) return;
    platform::GuardedStep(constants_.className, [&] { LinkFinders(surface_, Connection()); });
    Guarded(form(), [&] { EnableUI(true); });
    Guarded(form(), [&] { AfterScreenOpenedHook(); });
    openingFinished_ = true;
    Raise([](ScreenEvents& e) { e.OnUIAppOpened(); });
}

bool ScreenControl::ReloadResourcesForSession() {
    // Kept because a failed load may already have replaced some of them. The first set was loaded
    // by Show before the session was opened, and it serves as the fallback.
    const auto app = resApp_, ui = resUI_, tmpl = resTmpl_;
    const std::string language = loadedLanguage_;
    if (platform::GuardedStep(constants_.className, [&] { LoadLanguageResources(); })) return true;
    resApp_ = app;
    resUI_ = ui;
    resTmpl_ = tmpl;
    loadedLanguage_ = language;
    // All three are needed to go on: with one of them missing the session is given up, and with
    // all present the screen opens in the earlier resources after a warning.
    if (!resApp_ || !resUI_ || !resTmpl_) {
        ReleaseResources();
        companyId_.clear();
        ForgetSession(true);
        uiAppIsOpen_ = false;
        ShowResourcesMissing();
        return false;
    }
    SetHelpFile();
    Guarded(ErrorForm::Silent, [&] { LoadResourceTexts(); });
    FireCloseSplashScreen();
    platform::GuardedStep(constants_.className, [&] {
        ShowBox(texts_.resourcesFallbackMessage + " " + moduleName_ + ".dll", texts_.warningTitle,
                ui::MsgIcon::Exclamation, true, kHelpResourcesFallback);
    });
    return true;
}

void ScreenControl::OpenSession() {
    if (!userMode_) {
        uiAppIsOpen_ = false;
        return;
    }
    // An existing manager or session is reused. A session that exists but is not open leaves the
    // flag false without counting as an error; an exception drops both objects.
    const bool opened = Guarded(ErrorForm::SessionNoBox, [&] {
        if (!sessionMgr_) sessionMgr_ = NewSessionManager();
        if (!session_) session_ = sessionMgr_->CreateSession(objectHandle_, sessionId_);
        uiAppIsOpen_ = session_ && session_->IsOpened();
    });
    if (opened) return;
    companyId_.clear();
    session_.reset();
    sessionMgr_.reset();
    uiAppIsOpen_ = false;
}

// Returns true on failure. Each flag records a stage that was passed, so FailOpening knows what to
// undo and which message to show. If the links open but a data source fails, it receives links
// true, dataSources false and right false.
bool ScreenControl::OpenScreen() {
    bool links = false, dataSources = false, right = false;
    platform::PlatformError failure;
    // Separates a thrown error from a plain refusal: when CheckAccessRight just answers false,
    // FailOpening is given an empty PlatformError.
    bool failureKept = false;
    const auto step = [&](auto&& work) {
        if (platform::GuardedStep(constants_.className, work, &failure)) return true;
        failureKept = true;
        return false;
    };
    if (step([&] { InitCompanyLinks(); })) {
        links = true;
        if (step([&] { OpenDataSources(); })) {
            dataSources = true;
            bool granted = false;
            if (step([&] { granted = CheckAccessRight(); }) && granted) {
                right = true;
                // A false from InitScreen and an exception inside it look the same here; both end
                // in FailOpening with right set.
                if (RunInitScreen()) return false;
            }
        }
    }
    FailOpening(failureKept ? failure : platform::PlatformError(), links, dataSources, right);
    return true;
}

void ScreenControl::FailOpening(const platform::PlatformError& failure, bool links,
                                bool dataSources, bool right) {
    const auto quietly = [&](auto&& work) { platform::GuardedStep(constants_.className, work); };
    FireCloseSplashScreen();
    StdErrorHandler(failure, ErrorForm::SessionNoBox);
    if (right) {
        ResetAdminRight();
    } else if (dataSources) {
        // With an error number the access test itself broke; with 0 it ran and the user was
        // refused.
        if (failure.Number() != 0) {
            quietly([&] { ShowErrorBox(texts_.accessTestMessage, kHelpAccessTest); });
        } else {
            quietly([&] { ShowErrorBox(texts_.noAccessMessage, kHelpNoAccess); });
        }
        ResetAdminRight();
    }
    // Sources are closed before the links they read through are released.
    if (dataSources) {
        quietly([&] { ClearScreenHook(); });
        quietly([&] { CloseDataSources(); });
    } else if (links) {
        quietly([&] { ShowErrorBox(texts_.dataSourcesMessage, kHelpDataSources); });
    }
    if (links) {
        quietly([&] { ReleaseDBLinks(); });
    } else {
        quietly([&] { ShowErrorBox(texts_.companyLinksMessage, kHelpCompanyLinks); });
        // InitCompanyLinks may have added its link before it failed, so the collection is emptied
        // here too.
        quietly([&] {
            if (dbLinks_) RemoveEntries(*dbLinks_);
        });
    }
    companyId_.clear();
    ForgetSession(true);
    uiAppIsOpen_ = false;
    SetHelpFile();
    quietly([&] { EnableUI(false); });
    RaiseUIAppClosed();
}

void ScreenControl::ForgetSession(bool close) {
    if (close && session_) platform::GuardedStep(constants_.className, [&] { session_->Close(); });
    session_.reset();
    sessionMgr_.reset();
}

void ScreenControl::InitCompanyLinks() {
    if (!dbLinks_) return;
    try {
        companyLinkRW_ = session_->OpenDBLink(kCompanyDatabase, kReadWrite);
        if (companyLinkRW_) dbLinks_->Add(kCompanyLinkKey, companyLinkRW_);
        AccpacConnection& connection = Connection();
        connection.SetSession(session_);
        connection.SetObjectHandle(objectHandle_);
        connection.SetSignonID(sessionId_);
        connection.SetUserControl(this);
        connection.SetResApp(resApp_);
        connection.SetResTmpl(resTmpl_);
        connection.SetResUI(resUI_);
        connection.SetCompanyDBLinkRW(companyLinkRW_);
        if (!connection.AllocatePIB()) {
            connection.PutError(resApp_->LoadString(26018));
            connection.ShowErrors();
            // Thrown after the connection has shown its own errors, so that OpenScreen counts the
            // link stage as failed.
            throw platform::PlatformError(1, resUI_->LoadString(101), resApp_->LoadString(26018));
        }
    } catch (...) {
        companyLinkRW_.reset();
        throw;
    }
}

bool ScreenControl::CheckAccessRight() {
    if (!companyLinkRW_) {
        throw platform::PlatformError(platform::errors::kObjectMissing, constants_.className,
                                      "Object variable or With block variable not set");
    }
    // Kept as a member because ApplyControlState needs it for the customize entries. The admin
    // right is enough by itself; without it the screen's own resource decides, and a screen that
    // names no resource lets the user in.
    adminRight_ = companyLinkRW_->AccessRight(kAdminRight);
    if (adminRight_) return true;
    if (!constants_.securityResource) return true;
    return companyLinkRW_->AccessRight(*constants_.securityResource);
}

bool ScreenControl::RunInitScreen() {
    if (appControls_) {
        for (const auto& [key, wrapper] : *appControls_) {
            platform::GuardedStep(constants_.className, [&] {
                // Turned on for each wrapper before ApplyCustomization, so customization starts
                // from the same state at each opening.
                wrapper->SetMacroEnabledFlag(true);
                wrapper->SetUIEnabledFlag(true);
                wrapper->SetMacroVisibleFlag(true);
                wrapper->SetUIVisibleFlag(true);
            });
        }
    }
    ApplyCustomization();
    ApplyImportVisibility();
    ApplyScreenMenuVisibility();
    bool ready = false;
    if (!platform::GuardedStep(constants_.className, [&] { ready = InitScreen(); })) return false;
    return ready;
}

// The set coming in is shown before the other is hidden, so there is no moment between the two
// calls with both hidden. Outside user mode the app controls are shown whatever open says. The
// final RefreshControl yields to the message loop, so events may be handled before this returns.
void ScreenControl::EnableUI(bool open) {
    if (!userMode_ || open) {
        SetAppControlsState(true);
        SetClosedControlsState(false);
    } else {
        SetClosedControlsState(true);
        SetAppControlsState(false);
    }
    RefreshControl();
}

void ScreenControl::SetAppControlsState(bool state) {
    if (!appControls_) return;
    for (const auto& [key, wrapper] : *appControls_) ApplyControlState(*wrapper, state);
}

void ScreenControl::SetClosedControlsState(bool state) {
    if (!closedControls_) return;
    for (const auto& [key, wrapper] : *closedControls_) ApplyControlState(*wrapper, state);
}

void ScreenControl::ApplyControlState(platform::sdk::ACCPACControl& wrapper, bool state) {
    // With state true and no admin right, a customize entry gets false while its neighbours get
    // true; with state false it is hidden in either case.
    const bool value = IsCustomizeEntry(wrapper.Name()) ? state && adminRight_ : state;
    if (value) {
        // Enabled before it is shown, and hidden before it is disabled, so the control is not seen
        // in a disabled state on the way.
        wrapper.SetTmplEnabledFlag(true);
        wrapper.SetTmplVisibleFlag(true);
    } else {
        wrapper.SetTmplVisibleFlag(false);
        wrapper.SetTmplEnabledFlag(false);
    }
}

void ScreenControl::BindDataSource(ui::AccpacDataSource& dataSource, bool readOnly) {
    if (dataSource.Active()) return;
    AccpacConnection& connection = Connection();
    const auto link = readOnly ? connection.CompanyDBLinkRO() : connection.CompanyDBLinkRW();
    if (!link) {
        throw platform::PlatformError(platform::errors::kObjectMissing, constants_.className,
                                      "Object variable or With block variable not set");
    }
    // The source gets its opener before it is made active. A blank tag is reported afterwards, but
    // the source stays bound.
    dataSource.SetDBLink(link->ViewOpener());
    dataSource.SetActive(true);
    if (dataSource.Tag().empty()) {
        ShowBox(dataSource.Name() + " Tag should not be blank.", texts_.uiName, ui::MsgIcon::None);
    }
}

void ScreenControl::RaiseUIAppClosed() {
    // Set before the event, so a handler already finds the opening finished, and set after a
    // failed opening as well as after a normal close.
    openingFinished_ = true;
    Raise([](ScreenEvents& e) { e.OnUIAppClosed(); });
}

}  // namespace qz

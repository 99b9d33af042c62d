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

constexpr const char* kCompanyLinkKey = "mDBLinkCmpRW";
constexpr int kCompanyDatabase = 1;
constexpr int kReadWrite = 0;
constexpr long kHelpResourcesFallback = 10000;
constexpr long kHelpCompanyLinks = 10010;
constexpr long kHelpDataSources = 10020;
constexpr long kHelpAccessTest = 10030;
constexpr long kHelpNoAccess = 10040;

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
    ScreenControl& s = screen_;
    platform::GuardedStep(s.constants_.className, [&] { s.RefreshControl(); });
    // Shown again while open: the wrappers keep the flags the screen set.
    if (!s.uiAppIsOpen_ && !PrepareFirstShow()) return;
    s.menus_->CreateTabManager();
    s.notices_.Raise([](ScreenEvents& e) { e.BeforeUIAppOpened(); });
    platform::GuardedStep(s.constants_.className, [&] { OpenUIApp(); });
}

bool ScreenOpening::PrepareFirstShow() {
    ScreenControl& s = screen_;
    s.properties_->NewFont(true);
    if (s.userMode_ &&
        !platform::GuardedStep(s.constants_.className, [&] { s.LoadLanguageResources(); })) {
        s.ShowResourcesMissing();
        return false;
    }
    if (!platform::GuardedStep(s.constants_.className, [&] { BuildWrapperCollections(); })) {
        s.ShowInitFailure();
        return false;
    }
    s.layout_->Build(s.userMode_, s.texts_, s.menus_->HelpFile());
    return true;
}

void ScreenOpening::BuildWrapperCollections() {
    ScreenControl& s = screen_;
    s.dbLinks_ = std::make_shared<DBLinkCollection>();
    s.dsControls_ = std::make_shared<DSControlCollection>();
    s.appControls_ = std::make_shared<ControlCollection>();
    s.closedControls_ = std::make_shared<ControlCollection>();
    s.customizable_ = std::make_shared<platform::sdk::ACCPACCustCtls>();
    for (ui::Control* child : s.surface_.Controls()) {
        platform::PlatformError failure;
        if (!platform::GuardedStep(
                s.constants_.className, [&] { AddToWrapperCollections(*child); }, &failure)) {
            throw failure;
        }
    }
}

void ScreenOpening::AddToWrapperCollections(ui::Control& child) {
    ScreenControl& s = screen_;
    if (auto* dataSource = dynamic_cast<ui::AccpacDataSource*>(&child)) {
        s.dsControls_->Add(*dataSource);
    } else if (&child == s.closedFrame_ || &child == s.closedLabel_) {
        s.closedControls_->Add(child);
    } else if (child.Name() == "popmnuTopLevel") {
        // Stays hidden: it only pops up.
    } else if (child.Kind() == "Menu" || !child.IsInvisibleKind()) {
        auto wrapper = s.appControls_->Add(child);
        const bool decorative = child.Kind() == "Menu" || child.IsDecorativeKind() ||
                                child.Name() == "APP_Close_Button";
        if (!decorative) s.customizable_->Add(wrapper);
    }
}

void ScreenOpening::OpenUIApp() {
    ScreenControl& s = screen_;
    using ErrorForm = ScreenControl::ErrorForm;
    if (!s.userMode_) {
        EnableUI(true);
        return;
    }
    if (s.uiAppIsOpen_) return;
    const auto form = [&] { return s.resTmpl_ ? ErrorForm::SessionBox : ErrorForm::Silent; };
    s.Guarded(form(), [&] {
        SetAppControlsState(false);
        SetClosedControlsState(false);
    });
    s.Guarded(form(), [&] { OpenSession(); });
    if (s.uiAppIsOpen_) {
        OpenOnSession();
        return;
    }
    s.FireCloseSplashScreen();
    s.Guarded(form(), [&] {
        s.notices_.ShowBox(s.texts_.noSessionMessage, s.texts_.uiName, ui::MsgIcon::None);
    });
    s.companyId_.clear();
    s.session_.reset();
    s.sessionMgr_.reset();
    s.Guarded(form(), [&] { EnableUI(false); });
    s.RaiseUIAppClosed();
}

void ScreenOpening::OpenOnSession() {
    ScreenControl& s = screen_;
    using ErrorForm = ScreenControl::ErrorForm;
    const auto form = [&] { return s.resTmpl_ ? ErrorForm::SessionBox : ErrorForm::Silent; };
    s.Guarded(form(), [&] { s.companyId_ = s.session_->CompanyID(); });
    s.Guarded(form(), [&] { s.AfterSessionOpenedHook(); });
    if (!ReloadResourcesForSession()) return;
    platform::GuardedStep(s.constants_.className, [&] {
        s.layout_->ApplyResource(s.resUI_.get());
        s.layout_->RestoreSavedSize(s.session_.get());
        platform::sdk::ACCPACSystemManager::ApplyTemplateFont(
            s.resTmpl_ ? s.resTmpl_->Platform() : nullptr, s.surface_, false);
    });
    bool failed = true;
    platform::GuardedStep(s.constants_.className, [&] { failed = OpenScreen(); });
    if (failed) return;
    platform::GuardedStep(s.constants_.className, [&] { LinkFinders(s.surface_, s.Connection()); });
    s.Guarded(form(), [&] { EnableUI(true); });
    s.Guarded(form(), [&] { s.AfterScreenOpenedHook(); });
    s.openingFinished_ = true;
    s.notices_.Raise([](ScreenEvents& e) { e.OnUIAppOpened(); });
}

bool ScreenOpening::ReloadResourcesForSession() {
    ScreenControl& s = screen_;
    const auto app = s.resApp_, screenModule = s.resUI_, tmpl = s.resTmpl_;
    const std::string language = s.loadedLanguage_;
    if (platform::GuardedStep(s.constants_.className, [&] { s.LoadLanguageResources(); }))
        return true;
    s.resApp_ = app;
    s.resUI_ = screenModule;
    s.resTmpl_ = tmpl;
    s.loadedLanguage_ = language;
    if (!s.resApp_ || !s.resUI_ || !s.resTmpl_) {
        s.ReleaseResources();
        s.companyId_.clear();
        ForgetSession(true);
        s.uiAppIsOpen_ = false;
        s.ShowResourcesMissing();
        return false;
    }
    s.menus_->SetHelpFile();
    s.Guarded(ScreenControl::ErrorForm::Silent, [&] { s.LoadResourceTexts(); });
    s.FireCloseSplashScreen();
    platform::GuardedStep(s.constants_.className, [&] {
        s.notices_.ShowBox(s.texts_.resourcesFallbackMessage + " " + s.moduleName_ + ".dll",
                           s.texts_.warningTitle, ui::MsgIcon::Exclamation, true,
                           kHelpResourcesFallback);
    });
    return true;
}

void ScreenOpening::OpenSession() {
    ScreenControl& s = screen_;
    if (!s.userMode_) {
        s.uiAppIsOpen_ = false;
        return;
    }
    const bool opened = s.Guarded(ScreenControl::ErrorForm::SessionNoBox, [&] {
        if (!s.sessionMgr_) s.sessionMgr_ = NewSessionManager();
        if (!s.session_) s.session_ = CreateSession();
        s.uiAppIsOpen_ = s.session_ && s.session_->IsOpened();
    });
    if (opened) return;
    s.companyId_.clear();
    s.session_.reset();
    s.sessionMgr_.reset();
    s.uiAppIsOpen_ = false;
}

std::shared_ptr<Session> ScreenOpening::CreateSession() {
    ScreenProperties& properties = *screen_.properties_;
    // The manager may change the sign-on id, also when it fails.
    std::int32_t sessionId = properties.SessionID();
    try {
        auto session = screen_.sessionMgr_->CreateSession(properties.ObjectHandle(), sessionId);
        properties.SetSessionID(sessionId);
        return session;
    } catch (...) {
        properties.SetSessionID(sessionId);
        throw;
    }
}

std::shared_ptr<SessionManager> ScreenOpening::NewSessionManager() {
    ScreenControl& s = screen_;
    auto manager = s.services_.sessionManagers->Create(kSessionMgrProgId);
    manager->SetAppID(kAppID);
    manager->SetAppVersion(kAppVersion);
    manager->SetProgramName(s.constants_.programId);
    manager->SetServerName(s.properties_->ServerName());
    return manager;
}

bool ScreenOpening::OpenScreen() {
    ScreenControl& s = screen_;
    bool links = false, dataSources = false, right = false;
    platform::PlatformError failure;
    bool failureKept = false;
    const auto step = [&](auto&& work) {
        if (platform::GuardedStep(s.constants_.className, work, &failure)) return true;
        failureKept = true;
        return false;
    };
    if (step([&] { InitCompanyLinks(); })) {
        links = true;
        if (step([&] { s.OpenDataSources(); })) {
            dataSources = true;
            bool granted = false;
            if (step([&] { granted = s.CheckAccessRight(); }) && granted) {
                right = true;
                if (RunInitScreen()) return false;
            }
        }
    }
    FailOpening(failureKept ? failure : platform::PlatformError(), links, dataSources, right);
    return true;
}

void ScreenOpening::FailOpening(const platform::PlatformError& failure, bool links,
                                bool dataSources, bool right) {
    ScreenControl& s = screen_;
    const auto quietly = [&](auto&& work) { platform::GuardedStep(s.constants_.className, work); };
    s.FireCloseSplashScreen();
    s.StdErrorHandler(failure, ScreenControl::ErrorForm::SessionNoBox);
    if (right) {
        s.ResetAdminRight();
    } else if (dataSources) {
        if (failure.Number() != 0) {
            quietly([&] { ShowErrorBox(s.texts_.accessTestMessage, kHelpAccessTest); });
        } else {
            quietly([&] { ShowErrorBox(s.texts_.noAccessMessage, kHelpNoAccess); });
        }
        s.ResetAdminRight();
    }
    if (dataSources) {
        quietly([&] { s.ClearScreenHook(); });
        quietly([&] { s.CloseDataSources(); });
    } else if (links) {
        quietly([&] { ShowErrorBox(s.texts_.dataSourcesMessage, kHelpDataSources); });
    }
    if (links) {
        quietly([&] { s.ReleaseDBLinks(); });
    } else {
        quietly([&] { ShowErrorBox(s.texts_.companyLinksMessage, kHelpCompanyLinks); });
        quietly([&] {
            if (s.dbLinks_) ScreenControl::RemoveEntries(*s.dbLinks_);
        });
    }
    s.companyId_.clear();
    ForgetSession(true);
    s.uiAppIsOpen_ = false;
    s.menus_->SetHelpFile();
    quietly([&] { EnableUI(false); });
    s.RaiseUIAppClosed();
}

void ScreenOpening::ShowErrorBox(const std::string& text, long helpContext) {
    screen_.FireCloseSplashScreen();
    screen_.notices_.ShowBox(text, screen_.texts_.errorTitle, ui::MsgIcon::Critical, true,
                             helpContext);
}

void ScreenOpening::ForgetSession(bool close) {
    ScreenControl& s = screen_;
    if (close && s.session_)
        platform::GuardedStep(s.constants_.className, [&] { s.session_->Close(); });
    s.session_.reset();
    s.sessionMgr_.reset();
}

void ScreenOpening::InitCompanyLinks() {
    ScreenControl& s = screen_;
    if (!s.dbLinks_) return;
    try {
        s.companyLinkRW_ = s.session_->OpenDBLink(kCompanyDatabase, kReadWrite);
        if (s.companyLinkRW_) s.dbLinks_->Add(kCompanyLinkKey, s.companyLinkRW_);
        AccpacConnection& connection = s.Connection();
        connection.SetSession(s.session_);
        connection.SetObjectHandle(s.properties_->ObjectHandle());
        connection.SetSignonID(s.properties_->SessionID());
        connection.SetUserControl(&s);
        connection.SetResApp(s.resApp_);
        connection.SetResTmpl(s.resTmpl_);
        connection.SetResUI(s.resUI_);
        connection.SetCompanyDBLinkRW(s.companyLinkRW_);
        if (!connection.AllocatePIB()) {
            connection.PutError(s.resApp_->LoadString(26018));
            connection.ShowErrors();
            throw platform::PlatformError(1, s.resUI_->LoadString(101),
                                          s.resApp_->LoadString(26018));
        }
    } catch (...) {
        s.companyLinkRW_.reset();
        throw;
    }
}

bool ScreenOpening::CheckAccessRight() {
    ScreenControl& s = screen_;
    if (!s.companyLinkRW_) throw ObjectMissing(s.constants_.className);
    s.adminRight_ = s.companyLinkRW_->AccessRight(kAdminRight);
    if (s.adminRight_) return true;
    if (!s.constants_.securityResource) return true;
    return s.companyLinkRW_->AccessRight(*s.constants_.securityResource);
}

bool ScreenOpening::RunInitScreen() {
    ScreenControl& s = screen_;
    if (s.appControls_) {
        for (const auto& [key, wrapper] : *s.appControls_) {
            platform::GuardedStep(s.constants_.className, [&] {
                wrapper->SetMacroEnabledFlag(true);
                wrapper->SetUIEnabledFlag(true);
                wrapper->SetMacroVisibleFlag(true);
                wrapper->SetUIVisibleFlag(true);
            });
        }
    }
    s.menus_->ApplyCustomization();
    s.menus_->ApplyImportVisibility();
    s.menus_->ApplyScreenMenuVisibility();
    bool ready = false;
    if (!platform::GuardedStep(s.constants_.className, [&] { ready = s.InitScreen(); }))
        return false;
    return ready;
}

void ScreenOpening::EnableUI(bool open) {
    if (!screen_.userMode_ || open) {
        SetAppControlsState(true);
        SetClosedControlsState(false);
    } else {
        SetClosedControlsState(true);
        SetAppControlsState(false);
    }
    screen_.RefreshControl();
}

void ScreenOpening::SetAppControlsState(bool state) {
    if (!screen_.appControls_) return;
    for (const auto& [key, wrapper] : *screen_.appControls_) ApplyControlState(*wrapper, state);
}

void ScreenOpening::SetClosedControlsState(bool state) {
    if (!screen_.closedControls_) return;
    for (const auto& [key, wrapper] : *screen_.closedControls_) ApplyControlState(*wrapper, state);
}

void ScreenOpening::ApplyControlState(platform::sdk::ACCPACControl& wrapper, bool state) {
    const bool value = IsCustomizeEntry(wrapper.Name()) ? state && screen_.adminRight_ : state;
    if (value) {
        wrapper.SetTmplEnabledFlag(true);
        wrapper.SetTmplVisibleFlag(true);
    } else {
        wrapper.SetTmplVisibleFlag(false);
        wrapper.SetTmplEnabledFlag(false);
    }
}

void ScreenOpening::BindDataSource(ui::AccpacDataSource& dataSource, bool readOnly) {
    ScreenControl& s = screen_;
    if (dataSource.Active()) return;
    AccpacConnection& connection = s.Connection();
    const auto link = readOnly ? connection.CompanyDBLinkRO() : connection.CompanyDBLinkRW();
    if (!link) throw ObjectMissing(s.constants_.className);
    dataSource.SetDBLink(link->ViewOpener());
    dataSource.SetActive(true);
    if (dataSource.Tag().empty()) {
        s.notices_.ShowBox(dataSource.Name() + " Tag should not be blank.", s.texts_.uiName,
                           ui::MsgIcon::None);
    }
}

}  // namespace qz

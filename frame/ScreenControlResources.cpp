#include <algorithm>
#include <cctype>
#include <utility>

#include "frame/ScreenControl.h"
#include "frame/ScreenMenus.h"
#include "frame/ScreenOpening.h"
#include "platform/os/TextCase.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr const char* kDesktopKey = "Software\\ACCPAC INTERNATIONAL, INC.\\ACCPAC\\DESKTOP";
constexpr const char* kEnglish = "ENG";
constexpr size_t kRegistryBuffer = 255;
const std::string kTwoLineBreaks = std::string(kCrLf) + kCrLf;

const std::pair<const char*, long> kMenuCaptions[] = {
    {"mnuFile", 1003},           {"mnuFile_Customize", 1006},    {"mnuFile_Close", 1009},
    {"mnuHelp", 1010},           {"mnuHelp_About", 1013},        {"popmnuTopLevel", 1014},
    {"popmnuFile", 1015},        {"popmnuFile_Customize", 1018}, {"popmnuFile_Close", 1021},
    {"popmnuHelp", 1022},        {"popmnuHelp_About", 1025},     {"mnuFile_PrintSetup", 1004},
    {"mnuFile_Import", 1007},    {"mnuHelp_Contents", 1011},     {"popmnuFile_PrintSetup", 1016},
    {"popmnuFile_Import", 1019}, {"popmnuHelp_Contents", 1023}};

const char* const kCaptionedMenus[] = {
    "mnuFile",           "mnuFile_Customize", "mnuFile_Close",
    "mnuHelp",           "mnuHelp_Contents",  "mnuHelp_About",
    "popmnuTopLevel",    "popmnuFile",        "popmnuFile_Customize",
    "popmnuFile_Close",  "popmnuHelp",        "popmnuHelp_Contents",
    "popmnuHelp_About",  "APP_Close_Button",  "mnuFile_PrintSetup",
    "mnuFile_Import",    "mnuHelp_Web",       "popmnuFile_PrintSetup",
    "popmnuFile_Import", "popmnuHelp_Web"};

std::string Upper(const std::string& text) { return platform::os::AsciiUpper(text); }

platform::PlatformError MissingModule(const std::string& name) {
    return platform::PlatformError(platform::errors::kInvalidCall, name,
                                   "Invalid procedure call or argument");
}

}  // namespace

std::string ScreenControl::ChooseLanguage() const {
    if (uiAppIsOpen_ && session_) return Upper(session_->Language());
    std::string language;
    platform::GuardedStep(constants_.className, [&] {
        const auto value = services_.registry->CurrentUserString(kDesktopKey, "Language");
        if (!value) return;
        language = value->substr(0, std::min(value->find('\0'), kRegistryBuffer));
    });
    return language.empty() ? std::string(kEnglish) : Upper(language);
}

void ScreenControl::LoadLanguageResources() {
    std::string language = ChooseLanguage();
    if (!language.empty() && Upper(language) == Upper(loadedLanguage_) && resApp_ && resUI_ &&
        resTmpl_) {
        menus_->SetHelpFile();
        return;
    }
    try {
        LoadResourceModules(language);
    } catch (...) {
        if (Upper(language) == kEnglish) throw;
        language = kEnglish;
        LoadResourceModules(language);
    }
    loadedLanguage_ = language;
    moduleName_.clear();
    menus_->SetHelpFile();
    Guarded(ErrorForm::Silent, [&] { LoadResourceTexts(); });
}

void ScreenControl::LoadResourceModules(const std::string& language) {
    moduleName_ = constants_.libraryName + language;
    try {
        if (language.empty()) throw MissingModule(moduleName_);
        const auto manager = sessionMgr_ ? sessionMgr_ : opening_->NewSessionManager();
        platform::GuardedStep(constants_.className, [&] { manager->SetLanguage(language); });
        const auto open = [&](ResourceKind kind, const std::string& name) {
            moduleName_ = name;
            auto module = manager->OpenResource(kind, constants_.libraryName);
            if (!module) throw MissingModule(name);
            return module;
        };
        resUI_ = open(ResourceKind::Screen, constants_.libraryName + language);
        resApp_ = open(ResourceKind::ProductFamily,
                       std::string(kAppID) + kAppVersion + language + "Client");
        resTmpl_ = open(ResourceKind::Template, "ACCPACTmplRes" + language);
    } catch (...) {
        resApp_.reset();
        resUI_.reset();
        resTmpl_.reset();
        loadedLanguage_.clear();
        throw;
    }
}

void ScreenControl::LoadResourceTexts() {
    if (!resApp_ || !resUI_ || !resTmpl_) {
        resApp_.reset();
        resUI_.reset();
        resTmpl_.reset();
        loadedLanguage_.clear();
        FireCloseSplashScreen();
        notices_.ShowBox(BuiltInPrefix(constants_.title) + kTwoLineBreaks + kResourcesUnavailable +
                             kCrLf + kResourceDllMissing,
                         "Error", ui::MsgIcon::Critical);
        return;
    }
    Guarded(ErrorForm::Silent, [&] { uiIcon_ = resUI_->LoadPicture(101); });
    texts_.LoadFrom(*resUI_, *resTmpl_);
    for (const auto& [name, number] : kMenuCaptions) {
        Guarded(ErrorForm::Silent,
                [&] { surface_.Get(name).SetCaption(resTmpl_->LoadString(number)); });
    }
    for (const char* web : {"mnuHelp_Web", "popmnuHelp_Web"}) {
        Guarded(ErrorForm::Silent,
                [&] { surface_.Get(web).SetCaption(resApp_->LoadString(22212)); });
    }
    Guarded(ErrorForm::Silent, [&] { closedFrame_->SetCaption(texts_.uiName); });
    Guarded(ErrorForm::Silent, [&] {
        closedLabel_->SetCaption(resTmpl_->LoadString(1031) + kTwoLineBreaks + texts_.reopenHint);
    });
    Guarded(ErrorForm::Silent,
            [&] { surface_.Get("APP_Close_Button").SetCaption(resTmpl_->LoadString(1026)); });
    Guarded(ErrorForm::Silent, [&] { SetCaptions(); });
}

void ScreenControl::SetBuiltInTexts() {
    ReleaseUIIcon();
    texts_.SetBuiltIn(constants_.title);
    for (const char* name : kCaptionedMenus) {
        Guarded(ErrorForm::Silent, [&] { surface_.Get(name).SetCaption(""); });
    }
    Guarded(ErrorForm::Silent, [&] {
        closedFrame_->SetCaption(constants_.title);
        closedLabel_->SetCaption("");
    });
}

void ScreenControl::CreateClosedUIControls() {
    if (closedFrame_ != nullptr) return;
    closedFrame_ = &surface_.Add<ui::Frame>("ACCPACUICLOSED_frame");
    closedFrame_->Move(150, 150, surface_.ScaleWidth() - 300, 1590);
    closedLabel_ = &surface_.Add<ui::Label>("ACCPACUICLOSED_lblMsg", -1, closedFrame_);
    closedLabel_->Move(150, 300, closedFrame_->Width() - 300, closedFrame_->Height() - 600);
    for (ui::Control* control : {closedFrame_, closedLabel_}) {
        control->SetEnabled(false);
        control->SetVisible(false);
    }
}

void ScreenControl::RemoveClosedUIControls() {
    platform::GuardedStep(constants_.className, [&] { surface_.Remove("ACCPACUICLOSED_lblMsg"); });
    platform::GuardedStep(constants_.className, [&] { surface_.Remove("ACCPACUICLOSED_frame"); });
    closedLabel_ = nullptr;
    closedFrame_ = nullptr;
}

void ScreenControl::HideAndDisableChildren() {
    for (ui::Control* child : surface_.Controls()) {
        platform::GuardedStep(constants_.className, [&] {
            child->SetVisible(false);
            child->SetEnabled(false);
        });
    }
}

void ScreenControl::ShowClosedDisplay(const std::string& message) {
    if (closedFrame_ == nullptr || closedLabel_ == nullptr) return;
    closedFrame_->SetEnabled(true);
    closedFrame_->SetVisible(true);
    closedLabel_->SetCaption(message);
    closedLabel_->SetEnabled(true);
    closedLabel_->SetVisible(true);
}

void ScreenControl::ShowInitFailure() {
    HideAndDisableChildren();
    FireCloseSplashScreen();
    Guarded(ErrorForm::Silent, [&] {
        notices_.ShowBox(texts_.initFailedMessage, texts_.errorTitle, ui::MsgIcon::Critical);
    });
    ShowClosedDisplay(texts_.initFailedText + kTwoLineBreaks + texts_.reopenHint);
    RaiseUIAppClosed();
}

void ScreenControl::ShowResourcesMissing() {
    const std::string missing = moduleName_ + ".dll";
    HideAndDisableChildren();
    FireCloseSplashScreen();
    Guarded(ErrorForm::Silent, [&] {
        notices_.ShowBox(BuiltInPrefix(constants_.title) + kTwoLineBreaks + kResourcesUnavailable +
                             kCrLf + kResourceDllMissing + " " + missing,
                         "Error", ui::MsgIcon::Critical);
    });
    ShowClosedDisplay(std::string(kResourceDllMissing) + " " + missing + kTwoLineBreaks +
                      kBuiltInReopenHint);
    RaiseUIAppClosed();
}

}  // namespace qz

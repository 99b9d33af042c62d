/*
 * Picks the language of a screen, opens its three resource modules and puts their texts on the
 * menus and on the closed display that stands in for a screen that cannot run.
 * LoadLanguageResources leads: it asks ChooseLanguage, opens the modules through
 * LoadResourceModules and then sets the captions through LoadResourceTexts. The modules, the
 * loaded language and the name of the module last tried are shared in state_, and
 * ShowResourcesMissing reads that name after a failed load. CreateClosedUIControls has to run
 * before the closed frame and label can take captions.
 */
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

// Caption numbers in the template module by control name. A menu added here also belongs in
// kCaptionedMenus, or SetBuiltInTexts leaves its old caption standing.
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

// An open screen takes its session's language, even an empty one. Otherwise the user's registry
// value counts, and a missing, empty or unreadable value gives ENG.
std::string ScreenControl::ChooseLanguage() const {
    if (state_.uiAppIsOpen && state_.session) return Upper(state_.session->Language());
    std::string language;
    platform::GuardedStep(constants_.className, [&] {
        const auto value = services_.registry->CurrentUserString(kDesktopKey, "Language");
        if (!value) return;
        // The text ends at its first null character, or at 255 characters when there is none,
        // since find then gives npos and min picks the limit.
        language = value->substr(0, std::min(value->find('\0'), kRegistryBuffer));
    });
    return language.empty() ? std::string(kEnglish) : Upper(language);
}

void ScreenControl::LoadLanguageResources() {
    std::string language = ChooseLanguage();
    // With the same language and all three modules in place only the help file is set again,
    // because it also depends on the session and on the screen being open. One missing module is
    // enough to load all three anew.
    if (!language.empty() && Upper(language) == Upper(state_.loadedLanguage) && state_.resApp &&
        state_.resUI && state_.resTmpl) {
        menus_->SetHelpFile();
        return;
    }
    try {
        LoadResourceModules(language);
    } catch (...) {
        // English is tried once as the fallback for another or an empty language. When it fails
        // too, the exception reaches the caller and state_.moduleName names the English module.
        if (Upper(language) == kEnglish) throw;
        language = kEnglish;
        LoadResourceModules(language);
    }
    // Set only after all modules are open, and before SetHelpFile, which builds the file name from
    // it.
    state_.loadedLanguage = language;
    state_.moduleName.clear();
    menus_->SetHelpFile();
    Guarded(ErrorForm::Silent, [&] { LoadResourceTexts(); });
}

void ScreenControl::LoadResourceModules(const std::string& language) {
    // Set before anything can fail, so that a failure to get a session manager also leaves a name
    // to report.
    state_.moduleName = constants_.libraryName + language;
    try {
        if (language.empty()) throw MissingModule(state_.moduleName);
        const auto manager = state_.sessionMgr ? state_.sessionMgr : opening_->NewSessionManager();
        // A manager that fails to take the language does not stop the load.
        platform::GuardedStep(constants_.className, [&] { manager->SetLanguage(language); });
        const auto open = [&](ResourceKind kind, const std::string& name) {
            // Recorded before the open, so after a failure it tells which module was missing: for
            // FRA, a template that does not open leaves ACCPACTmplResFRA.
            state_.moduleName = name;
            auto module = manager->OpenResource(kind, constants_.libraryName);
            if (!module) throw MissingModule(name);
            return module;
        };
        state_.resUI = open(ResourceKind::Screen, constants_.libraryName + language);
        state_.resApp = open(ResourceKind::ProductFamily,
                             std::string(kAppID) + kAppVersion + language + "Client");
        state_.resTmpl = open(ResourceKind::Template, "ACCPACTmplRes" + language);
    } catch (...) {
        // One failure drops the modules already opened, so that languages are never mixed. The
        // cleared language makes the next LoadLanguageResources load again.
        state_.resApp.reset();
        state_.resUI.reset();
        state_.resTmpl.reset();
        state_.loadedLanguage.clear();
        throw;
    }
}

void ScreenControl::LoadResourceTexts() {
    if (!state_.resApp || !state_.resUI || !state_.resTmpl) {
        state_.resApp.reset();
        state_.resUI.reset();
        state_.resTmpl.reset();
        state_.loadedLanguage.clear();
        FireCloseSplashScreen();
        // The box uses built-in texts, as the translated ones would have to come from the missing
        // modules.
        notices_.ShowBox(BuiltInPrefix(constants_.title) + kTwoLineBreaks + kResourcesUnavailable +
                             kCrLf + kResourceDllMissing,
                         "Error", ui::MsgIcon::Critical);
        return;
    }
    Guarded(ErrorForm::Silent, [&] { uiIcon_ = state_.resUI->LoadPicture(101); });
    // Not guarded by itself: if it throws, the captions below are skipped and the exception goes
    // to the caller.
    state_.texts.LoadFrom(*state_.resUI, *state_.resTmpl);
    // Each caption has its own guard, so a missing menu or string costs only that one caption.
    for (const auto& [name, number] : kMenuCaptions) {
        Guarded(ErrorForm::Silent,
                [&] { surface_.Get(name).SetCaption(state_.resTmpl->LoadString(number)); });
    }
    for (const char* web : {"mnuHelp_Web", "popmnuHelp_Web"}) {
        Guarded(ErrorForm::Silent,
                [&] { surface_.Get(web).SetCaption(state_.resApp->LoadString(22212)); });
    }
    Guarded(ErrorForm::Silent, [&] { state_.closedFrame->SetCaption(state_.texts.uiName); });
    Guarded(ErrorForm::Silent, [&] {
        state_.closedLabel->SetCaption(state_.resTmpl->LoadString(1031) + kTwoLineBreaks +
                                       state_.texts.reopenHint);
    });
    Guarded(ErrorForm::Silent,
            [&] { surface_.Get("APP_Close_Button").SetCaption(state_.resTmpl->LoadString(1026)); });
    Guarded(ErrorForm::Silent, [&] { SetCaptions(); });
}

// Blanks the menu captions so that no text of an earlier language remains, and leaves the plain
// title on the closed frame.
void ScreenControl::SetBuiltInTexts() {
    ReleaseUIIcon();
    state_.texts.SetBuiltIn(constants_.title);
    for (const char* name : kCaptionedMenus) {
        Guarded(ErrorForm::Silent, [&] { surface_.Get(name).SetCaption(""); });
    }
    Guarded(ErrorForm::Silent, [&] {
        state_.closedFrame->SetCaption(constants_.title);
        state_.closedLabel->SetCaption("");
    });
}

void ScreenControl::CreateClosedUIControls() {
    // A second call keeps the existing pair.
    if (state_.closedFrame != nullptr) return;
    state_.closedFrame = &surface_.Add<ui::Frame>("ACCPACUICLOSED_frame");
    // The 300 taken off the width leaves 150 on either side: a surface 6000 wide gets a frame of
    // 5700. ScreenLayout::Resize repeats these insets and must change with them.
    state_.closedFrame->Move(150, 150, surface_.ScaleWidth() - 300, 1590);
    state_.closedLabel = &surface_.Add<ui::Label>("ACCPACUICLOSED_lblMsg", -1, state_.closedFrame);
    state_.closedLabel->Move(150, 300, state_.closedFrame->Width() - 300,
                             state_.closedFrame->Height() - 600);
    for (ui::Control* control : {state_.closedFrame, state_.closedLabel}) {
        control->SetEnabled(false);
        control->SetVisible(false);
    }
}

void ScreenControl::RemoveClosedUIControls() {
    // The label goes first because the frame is its parent. The pointers are cleared even when a
    // removal fails, so ShowClosedDisplay then does nothing and the pair can be created again.
    platform::GuardedStep(constants_.className, [&] { surface_.Remove("ACCPACUICLOSED_lblMsg"); });
    platform::GuardedStep(constants_.className, [&] { surface_.Remove("ACCPACUICLOSED_frame"); });
    state_.closedLabel = nullptr;
    state_.closedFrame = nullptr;
}

// The closed frame and label are children too, so this has to run before ShowClosedDisplay, never
// after it.
void ScreenControl::HideAndDisableChildren() {
    for (ui::Control* child : surface_.Controls()) {
        platform::GuardedStep(constants_.className, [&] {
            child->SetVisible(false);
            child->SetEnabled(false);
        });
    }
}

void ScreenControl::ShowClosedDisplay(const std::string& message) {
    if (state_.closedFrame == nullptr || state_.closedLabel == nullptr) return;
    state_.closedFrame->SetEnabled(true);
    state_.closedFrame->SetVisible(true);
    state_.closedLabel->SetCaption(message);
    state_.closedLabel->SetEnabled(true);
    state_.closedLabel->SetVisible(true);
}

void ScreenControl::ShowInitFailure() {
    HideAndDisableChildren();
    FireCloseSplashScreen();
    // Guarded so that a failing box still lets the closed display appear and the closed event go
    // out.
    Guarded(ErrorForm::Silent, [&] {
        notices_.ShowBox(state_.texts.initFailedMessage, state_.texts.errorTitle,
                         ui::MsgIcon::Critical);
    });
    ShowClosedDisplay(state_.texts.initFailedText + kTwoLineBreaks + state_.texts.reopenHint);
    RaiseUIAppClosed();
}

void ScreenControl::ShowResourcesMissing() {
    // Relies on the name left by the failed load; a successful LoadLanguageResources clears it.
    const std::string missing = state_.moduleName + ".dll";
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

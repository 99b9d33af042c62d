#include "frame/ScreenMenus.h"

#include <filesystem>
#include <fstream>

#include "frame/FormHelpers.h"
#include "frame/ScreenControl.h"
#include "frame/clsTabManager.h"
#include "platform/os/TextCase.h"
#include "platform/sdk/ACCPACUICustomizeBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageLoop.h"

namespace qz {

namespace ui = platform::ui;

namespace {

constexpr int kRightButton = 2;
constexpr int kContextMenuKey = 93;
constexpr const char* kEnglish = "ENG";

// Entries under each top menu in order; "-" marks a separator, named with the next "_s" number.
const char* const kFileEntries[] = {"PrintSetup",    "-",       "Customize", "-",
                                    "Import",        "Close",   "-",         "Settings",
                                    "ResetDefaults", "LogFiles"};
const char* const kHelpEntries[] = {"Contents", "-", "Web", "About"};

struct MenuHelpID {
    const char* name;
    long id;
};

constexpr MenuHelpID kMenuHelpIDs[] = {{"mnuFile", 0},
                                       {"mnuHelp", 0},
                                       {"popmnuTopLevel", 0},
                                       {"popmnuFile", 0},
                                       {"popmnuHelp", 0},
                                       {"mnuFile_Customize", 150},
                                       {"popmnuFile_Customize", 150},
                                       {"mnuFile_Close", 140},
                                       {"popmnuFile_Close", 140},
                                       {"APP_Close_Button", 140},
                                       {"mnuHelp_Contents", 601},
                                       {"popmnuHelp_Contents", 601},
                                       {"mnuHelp_About", 621},
                                       {"popmnuHelp_About", 621}};

void AddEntries(ui::UserControl& surface, ui::Menu& parent, const std::string& prefix,
                const char* const* entries, size_t count) {
    int separator = 0;
    for (size_t i = 0; i < count; ++i) {
        const std::string entry = entries[i];
        if (entry == "-") {
            surface.Add<ui::Menu>(prefix + "_s" + std::to_string(++separator), -1, nullptr, &parent)
                .SetCaption("-");
        } else {
            surface.Add<ui::Menu>(prefix + "_" + entry, -1, nullptr, &parent);
        }
    }
}

bool FileExists(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return file.good();
}

}  // namespace

ScreenMenus::ScreenMenus(ScreenControl& screen) : screen_(screen) {}

ScreenMenus::~ScreenMenus() = default;

bool ScreenMenus::CommandsActive() const { return screen_.userMode_ && screen_.uiAppIsOpen_; }

void ScreenMenus::AddStandardMenus() {
    auto& file = screen_.surface_.Add<ui::Menu>("mnuFile");
    AddEntries(screen_.surface_, file, "mnuFile", kFileEntries, std::size(kFileEntries));
    auto& help = screen_.surface_.Add<ui::Menu>("mnuHelp");
    AddEntries(screen_.surface_, help, "mnuHelp", kHelpEntries, std::size(kHelpEntries));
    // The popup is shown on request only, never as a menu bar.
    auto& top = screen_.surface_.Add<ui::Menu>("popmnuTopLevel");
    top.SetVisible(false);
    auto& popFile = screen_.surface_.Add<ui::Menu>("popmnuFile", -1, nullptr, &top);
    AddEntries(screen_.surface_, popFile, "popmnuFile", kFileEntries, std::size(kFileEntries));
    screen_.surface_.Add<ui::Menu>("popmnuTopLevel_s1", -1, nullptr, &top).SetCaption("-");
    auto& popHelp = screen_.surface_.Add<ui::Menu>("popmnuHelp", -1, nullptr, &top);
    AddEntries(screen_.surface_, popHelp, "popmnuHelp", kHelpEntries, std::size(kHelpEntries));
}

void ScreenMenus::WireStandardCommands() {
    const auto on = [&](const std::string& entry, void (ScreenMenus::*command)()) {
        for (const std::string prefix : {"mnu", "popmnu"})
            screen_.surface_.Get(prefix + entry).OnClick = [this, command] { (this->*command)(); };
    };
    screen_.surface_.Get("APP_Close_Button").OnClick = [this] { CloseCommand(); };
    on("File_Close", &ScreenMenus::CloseCommand);
    on("File_Customize", &ScreenMenus::CustomizeCommand);
    on("File_PrintSetup", &ScreenMenus::PrintSetupCommand);
    on("File_Import", &ScreenMenus::ImportCommand);
    on("File_Settings", &ScreenMenus::SettingsCommand);
    on("File_ResetDefaults", &ScreenMenus::ResetDefaultsCommand);
    on("File_LogFiles", &ScreenMenus::LogFilesCommand);
    on("Help_Contents", &ScreenMenus::HelpContentsCommand);
    on("Help_Web", &ScreenMenus::HomePageCommand);
    on("Help_About", &ScreenMenus::AboutCommand);
}

void ScreenMenus::SetStandardMenuHelpIDs() {
    for (const auto& [name, id] : kMenuHelpIDs) {
        screen_.Guarded(ScreenControl::ErrorForm::Silent,
                        [&] { screen_.surface_.Get(name).SetHelpContextID(id); });
    }
}

void ScreenMenus::ShowMenus() { PopupMenuAt(0, 0); }

void ScreenMenus::MouseDown(int button, float x, float y) {
    if (button == kRightButton) PopupMenuAt(x, y);
}

void ScreenMenus::KeyUp(int keyCode) {
    if (keyCode == kContextMenuKey) PopupMenuAt(0, 0);
}

void ScreenMenus::PopupMenuAt(float x, float y) {
    if (!CommandsActive()) return;
    platform::GuardedStep(screen_.constants_.className, [&] {
        screen_.surface_.PopupMenu(screen_.surface_.GetAs<ui::Menu>("popmnuTopLevel"), x, y);
    });
}

void ScreenMenus::CloseCommand() {
    if (!CommandsActive()) return;
    platform::GuardedStep(screen_.constants_.className, [&] {
        if (screen_.services_.ui != nullptr && screen_.services_.ui->messageLoop != nullptr)
            screen_.services_.ui->messageLoop->DoEvents();
        if (screen_.QueryCloseUIApp()) screen_.CloseUIApp();
    });
}

void ScreenMenus::CustomizeCommand() {
    if (CommandsActive()) Customize();
}

void ScreenMenus::Customize() {
    platform::GuardedStep(screen_.constants_.className, [&] {
        // The right is tested again here: a hidden entry is no guard against a direct call.
        if (!screen_.companyLinkRW_ || !screen_.companyLinkRW_->AccessRight(kAdminRight)) return;
        ui::Control* active = screen_.surface_.ActiveControl();
        platform::sdk::ACCPACUICustomizeBox box(
            screen_.services_.desktop ? screen_.services_.desktop->CustomizeBox() : nullptr);
        if (screen_.customizable_ &&
            box.Init(*screen_.customizable_,
                     screen_.session_ ? screen_.session_->Platform() : nullptr, screen_.surface_,
                     screen_.resTmpl_ ? screen_.resTmpl_->Platform() : nullptr, workingProfile_)) {
            box.Show();
            workingProfile_ = box.WorkingProfile();
            ApplyCustomization();
        }
        ui::Control* focus = active;
        if (focus == nullptr || !focus->EffectivelyVisible() || !focus->EffectivelyEnabled()) {
            focus = screen_.surface_.Find("APP_Close_Button");
            if (focus != nullptr && (!focus->EffectivelyVisible() || !focus->EffectivelyEnabled()))
                focus = nullptr;
        }
        if (focus != nullptr) screen_.surface_.SetActiveControl(focus);
    });
}

void ScreenMenus::ApplyCustomization() {
    if (!screen_.customizable_ || !screen_.session_ || !screen_.services_.desktop) return;
    for (const auto& [key, wrapper] : *screen_.customizable_) {
        platform::GuardedStep(screen_.constants_.className, [&] {
            wrapper->SetVisibleFlag(true);
            wrapper->SetEnabledFlag(true);
        });
    }
    std::vector<std::string> hidden;
    if (!screen_.Guarded(ScreenControl::ErrorForm::SessionBox, [&] {
            hidden = screen_.services_.desktop->HiddenControlNames(
                *screen_.session_, screen_.constants_.customizationKey, workingProfile_);
        })) {
        return;
    }
    for (const std::string& name : hidden) {
        screen_.Guarded(ScreenControl::ErrorForm::SessionBox, [&] {
            const auto& wrapper = screen_.customizable_->Item(name);
            wrapper->SetVisibleFlag(false);
            wrapper->SetEnabledFlag(false);
        });
    }
}

void ScreenMenus::PrintSetupCommand() {
    if (!CommandsActive() || !screen_.services_.desktop || !screen_.session_) return;
    screen_.Guarded(ScreenControl::ErrorForm::SessionBox, [&] {
        if (screen_.services_.desktop->PrintSetupSuppressed(*screen_.session_)) return;
        std::int32_t status = 0;
        screen_.FireBeforeCtlClick("", "mnuFile_PrintSetup", status);
        if (status == 1) return;
        screen_.services_.desktop->RunPrintSetup(*screen_.session_, screen_.constants_.programId,
                                                 screen_.surface_.hWnd());
        screen_.FireAfterCtlClick("", "mnuFile_PrintSetup");
    });
}

void ScreenMenus::ImportCommand() {
    if (!CommandsActive()) return;
    screen_.Guarded(ScreenControl::ErrorForm::SessionBox, [&] {
        // The right is tested again here: a hidden entry is no guard against a direct call.
        if (QZ::CanImport(screen_.Connection())) screen_.ImportHook();
    });
}

void ScreenMenus::ApplyImportVisibility() {
    bool visible = false;
    if (screen_.HasImport())
        screen_.Guarded(ScreenControl::ErrorForm::SessionBox,
                        [&] { visible = QZ::CanImport(screen_.Connection()); });
    for (const char* entry : {"mnuFile_Import", "popmnuFile_Import"}) {
        if (auto wrapper = screen_.AppControl(entry)) wrapper->SetUIVisibleFlag(visible);
    }
}

void ScreenMenus::SettingsCommand() {
    if (CommandsActive() && screen_.HasSettings())
        screen_.Guarded(ScreenControl::ErrorForm::SessionBox, [&] { screen_.SettingsHook(); });
}

void ScreenMenus::ResetDefaultsCommand() {
    if (CommandsActive() && screen_.HasResetDefaults())
        screen_.Guarded(ScreenControl::ErrorForm::SessionBox, [&] { screen_.ResetDefaultsHook(); });
}

void ScreenMenus::ApplyScreenMenuVisibility() {
    const std::pair<const char*, bool> entries[] = {
        {"File_Settings", screen_.HasSettings()},
        {"File_ResetDefaults", screen_.HasResetDefaults()}};
    for (const auto& [entry, visible] : entries) {
        for (const std::string prefix : {"mnu", "popmnu"}) {
            if (auto wrapper = screen_.AppControl(prefix + entry))
                wrapper->SetUIVisibleFlag(visible);
        }
    }
}

void ScreenMenus::LogFilesCommand() {
    screen_.Guarded(ScreenControl::ErrorForm::SessionBox, [&] {
        std::int32_t status = 0;
        screen_.FireBeforeCtlClick(screen_.constants_.className, "mnuFile_LogFiles_Click", status);
        if (status == 1) return;
        if (screen_.Connection().ShowLogFolder())
            screen_.FireAfterCtlClick(screen_.constants_.className, "mnuFile_LogFiles_Click");
    });
}

void ScreenMenus::HelpContentsCommand() {
    platform::GuardedStep(screen_.constants_.className,
                          [&] { screen_.Connection().HelpContents(""); });
}

void ScreenMenus::HomePageCommand() {
    screen_.Guarded(ScreenControl::ErrorForm::SessionBox, [&] {
        std::int32_t status = 0;
        screen_.FireBeforeCtlClick(screen_.constants_.className, "mnuHelp_Web_Click", status);
        if (status == 1) return;
        screen_.Connection().HomePage();
        screen_.FireAfterCtlClick(screen_.constants_.className, "mnuHelp_Web_Click");
    });
}

void ScreenMenus::AboutCommand() {
    if (CommandsActive()) screen_.Connection().ShowAboutBox();
}

void ScreenMenus::HideImportMenus() {
    screen_.Guarded(ScreenControl::ErrorForm::Silent, [&] {
        screen_.surface_.Get("mnuFile_Import").SetCaption("");
        screen_.surface_.Get("popmnuFile_Import").SetCaption("");
    });
}

void ScreenMenus::SetHelpFile() {
    platform::GuardedStep(screen_.constants_.className, [&] {
        if (!screen_.resApp_ || !screen_.resUI_ || !screen_.resTmpl_) screen_.ReleaseResources();
        helpFile_.clear();
        if (!screen_.uiAppIsOpen_ || !screen_.session_ || !screen_.services_.desktop) return;
        const std::string folder = screen_.services_.desktop->HelpFolder(*screen_.session_);
        const std::string language = screen_.loadedLanguage_;
        helpFile_ = folder + kAppID + kAppVersion + language + ".chm";
        if (platform::os::AsciiUpper(language) != kEnglish && !FileExists(helpFile_)) {
            helpFile_ = folder + kAppID + kAppVersion + kEnglish + ".chm";
        }
    });
}

void ScreenMenus::CreateTabManager() {
    if (tabManager_) return;
    FocusWindows* focus = screen_.services_.desktop ? screen_.services_.desktop->Focus() : nullptr;
    if (focus == nullptr) return;
    tabManager_ = std::make_unique<clsTabManager>(*focus);
    tabManager_->ClassConstruct(&screen_.surface_);
}

void ScreenMenus::ReleaseTabManager() { tabManager_.reset(); }

void ScreenMenus::GotFocus() {
    if (tabManager_)
        platform::GuardedStep(screen_.constants_.className,
                              [&] { tabManager_->ProcessEnterFocus(); });
}

void ScreenMenus::LostFocus() {
    if (tabManager_)
        platform::GuardedStep(screen_.constants_.className,
                              [&] { tabManager_->ProcessExitFocus(); });
}

}  // namespace qz

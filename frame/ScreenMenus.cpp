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

void ScreenControl::AddStandardMenus() {
    auto& file = surface_.Add<ui::Menu>("mnuFile");
    AddEntries(surface_, file, "mnuFile", kFileEntries, std::size(kFileEntries));
    auto& help = surface_.Add<ui::Menu>("mnuHelp");
    AddEntries(surface_, help, "mnuHelp", kHelpEntries, std::size(kHelpEntries));
    // The popup is shown on request only, never as a menu bar.
    auto& top = surface_.Add<ui::Menu>("popmnuTopLevel");
    top.SetVisible(false);
    auto& popFile = surface_.Add<ui::Menu>("popmnuFile", -1, nullptr, &top);
    AddEntries(surface_, popFile, "popmnuFile", kFileEntries, std::size(kFileEntries));
    surface_.Add<ui::Menu>("popmnuTopLevel_s1", -1, nullptr, &top).SetCaption("-");
    auto& popHelp = surface_.Add<ui::Menu>("popmnuHelp", -1, nullptr, &top);
    AddEntries(surface_, popHelp, "popmnuHelp", kHelpEntries, std::size(kHelpEntries));
}

void ScreenControl::WireStandardCommands() {
    surface_.OnResize = [this] { Resize(); };
    const auto on = [&](const std::string& entry, void (ScreenControl::*command)()) {
        for (const std::string prefix : {"mnu", "popmnu"})
            surface_.Get(prefix + entry).OnClick = [this, command] { (this->*command)(); };
    };
    surface_.Get("APP_Close_Button").OnClick = [this] { CloseCommand(); };
    on("File_Close", &ScreenControl::CloseCommand);
    on("File_Customize", &ScreenControl::CustomizeCommand);
    on("File_PrintSetup", &ScreenControl::PrintSetupCommand);
    on("File_Import", &ScreenControl::ImportCommand);
    on("File_Settings", &ScreenControl::SettingsCommand);
    on("File_ResetDefaults", &ScreenControl::ResetDefaultsCommand);
    on("File_LogFiles", &ScreenControl::LogFilesCommand);
    on("Help_Contents", &ScreenControl::HelpContentsCommand);
    on("Help_Web", &ScreenControl::HomePageCommand);
    on("Help_About", &ScreenControl::AboutCommand);
}

void ScreenControl::SetStandardMenuHelpIDs() {
    for (const auto& [name, id] : kMenuHelpIDs) {
        Guarded(ErrorForm::Silent, [&] { surface_.Get(name).SetHelpContextID(id); });
    }
}

void ScreenControl::ShowMenus() { PopupMenuAt(0, 0); }

void ScreenControl::MouseDown(int button, float x, float y) {
    if (button == kRightButton) PopupMenuAt(x, y);
}

void ScreenControl::KeyUp(int keyCode) {
    if (keyCode == kContextMenuKey) PopupMenuAt(0, 0);
}

void ScreenControl::PopupMenuAt(float x, float y) {
    if (!CommandsActive()) return;
    platform::GuardedStep(constants_.className, [&] {
        surface_.PopupMenu(surface_.GetAs<ui::Menu>("popmnuTopLevel"), x, y);
    });
}

void ScreenControl::CloseCommand() {
    if (!CommandsActive()) return;
    platform::GuardedStep(constants_.className, [&] {
        if (services_.ui != nullptr && services_.ui->messageLoop != nullptr)
            services_.ui->messageLoop->DoEvents();
        if (QueryCloseUIApp()) CloseUIApp();
    });
}

void ScreenControl::CustomizeCommand() {
    if (CommandsActive()) Customize();
}

void ScreenControl::Customize() {
    platform::GuardedStep(constants_.className, [&] {
        // The right is tested again here: a hidden entry is no guard against a direct call.
        if (!companyLinkRW_ || !companyLinkRW_->AccessRight(kAdminRight)) return;
        ui::Control* active = surface_.ActiveControl();
        platform::sdk::ACCPACUICustomizeBox box(
            services_.desktop ? services_.desktop->CustomizeBox() : nullptr);
        if (customizable_ &&
            box.Init(*customizable_, session_ ? session_->Platform() : nullptr, surface_,
                     resTmpl_ ? resTmpl_->Platform() : nullptr, workingProfile_)) {
            box.Show();
            workingProfile_ = box.WorkingProfile();
            ApplyCustomization();
        }
        ui::Control* focus = active;
        if (focus == nullptr || !focus->EffectivelyVisible() || !focus->EffectivelyEnabled()) {
            focus = surface_.Find("APP_Close_Button");
            if (focus != nullptr && (!focus->EffectivelyVisible() || !focus->EffectivelyEnabled()))
                focus = nullptr;
        }
        if (focus != nullptr) surface_.SetActiveControl(focus);
    });
}

void ScreenControl::ApplyCustomization() {
    if (!customizable_ || !session_ || !services_.desktop) return;
    for (const auto& [key, wrapper] : *customizable_) {
        platform::GuardedStep(constants_.className, [&] {
            wrapper->SetVisibleFlag(true);
            wrapper->SetEnabledFlag(true);
        });
    }
    std::vector<std::string> hidden;
    if (!Guarded(ErrorForm::SessionBox, [&] {
            hidden = services_.desktop->HiddenControlNames(*session_, constants_.customizationKey,
                                                           workingProfile_);
        })) {
        return;
    }
    for (const std::string& name : hidden) {
        Guarded(ErrorForm::SessionBox, [&] {
            const auto& wrapper = customizable_->Item(name);
            wrapper->SetVisibleFlag(false);
            wrapper->SetEnabledFlag(false);
        });
    }
}

void ScreenControl::PrintSetupCommand() {
    if (!CommandsActive() || !services_.desktop || !session_) return;
    Guarded(ErrorForm::SessionBox, [&] {
        if (services_.desktop->PrintSetupSuppressed(*session_)) return;
        std::int32_t status = 0;
        FireBeforeCtlClick("", "mnuFile_PrintSetup", status);
        if (status == 1) return;
        services_.desktop->RunPrintSetup(*session_, constants_.programId, surface_.hWnd());
        FireAfterCtlClick("", "mnuFile_PrintSetup");
    });
}

void ScreenControl::ImportCommand() {
    if (!CommandsActive()) return;
    Guarded(ErrorForm::SessionBox, [&] {
        // The right is tested again here: a hidden entry is no guard against a direct call.
        if (QZ::CanImport(Connection())) ImportHook();
    });
}

void ScreenControl::ApplyImportVisibility() {
    bool visible = false;
    if (HasImport()) Guarded(ErrorForm::SessionBox, [&] { visible = QZ::CanImport(Connection()); });
    for (const char* entry : {"mnuFile_Import", "popmnuFile_Import"}) {
        if (auto wrapper = AppControl(entry)) wrapper->SetUIVisibleFlag(visible);
    }
}

void ScreenControl::SettingsCommand() {
    if (CommandsActive() && HasSettings()) Guarded(ErrorForm::SessionBox, [&] { SettingsHook(); });
}

void ScreenControl::ResetDefaultsCommand() {
    if (CommandsActive() && HasResetDefaults())
        Guarded(ErrorForm::SessionBox, [&] { ResetDefaultsHook(); });
}

void ScreenControl::ApplyScreenMenuVisibility() {
    const std::pair<const char*, bool> entries[] = {{"File_Settings", HasSettings()},
                                                    {"File_ResetDefaults", HasResetDefaults()}};
    for (const auto& [entry, visible] : entries) {
        for (const std::string prefix : {"mnu", "popmnu"}) {
            if (auto wrapper = AppControl(prefix + entry)) wrapper->SetUIVisibleFlag(visible);
        }
    }
}

void ScreenControl::LogFilesCommand() {
    Guarded(ErrorForm::SessionBox, [&] {
        std::int32_t status = 0;
        FireBeforeCtlClick(constants_.className, "mnuFile_LogFiles_Click", status);
        if (status == 1) return;
        if (Connection().ShowLogFolder())
            FireAfterCtlClick(constants_.className, "mnuFile_LogFiles_Click");
    });
}

void ScreenControl::HelpContentsCommand() {
    platform::GuardedStep(constants_.className, [&] { Connection().HelpContents(""); });
}

void ScreenControl::HomePageCommand() {
    Guarded(ErrorForm::SessionBox, [&] {
        std::int32_t status = 0;
        FireBeforeCtlClick(constants_.className, "mnuHelp_Web_Click", status);
        if (status == 1) return;
        Connection().HomePage();
        FireAfterCtlClick(constants_.className, "mnuHelp_Web_Click");
    });
}

void ScreenControl::AboutCommand() {
    if (CommandsActive()) Connection().ShowAboutBox();
}

void ScreenControl::HideImportMenus() {
    Guarded(ErrorForm::Silent, [&] {
        surface_.Get("mnuFile_Import").SetCaption("");
        surface_.Get("popmnuFile_Import").SetCaption("");
    });
}

void ScreenControl::SetHelpFile() {
    platform::GuardedStep(constants_.className, [&] {
        if (!resApp_ || !resUI_ || !resTmpl_) ReleaseResources();
        helpFile_.clear();
        if (!uiAppIsOpen_ || !session_ || !services_.desktop) return;
        const std::string folder = services_.desktop->HelpFolder(*session_);
        const std::string language = loadedLanguage_;
        helpFile_ = folder + kAppID + kAppVersion + language + ".chm";
        if (platform::os::AsciiUpper(language) != kEnglish && !FileExists(helpFile_)) {
            helpFile_ = folder + kAppID + kAppVersion + kEnglish + ".chm";
        }
    });
}

void ScreenControl::CreateTabManager() {
    if (tabManager_) return;
    FocusWindows* focus = services_.desktop ? services_.desktop->Focus() : nullptr;
    if (focus == nullptr) return;
    tabManager_ = std::make_unique<clsTabManager>(*focus);
    tabManager_->ClassConstruct(&surface_);
}

void ScreenControl::GotFocus() {
    if (tabManager_)
        platform::GuardedStep(constants_.className, [&] { tabManager_->ProcessEnterFocus(); });
}

void ScreenControl::LostFocus() {
    if (tabManager_)
        platform::GuardedStep(constants_.className, [&] { tabManager_->ProcessExitFocus(); });
}

}  // namespace qz

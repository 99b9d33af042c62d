/*
 * Builds a screen's menu bar and its popup twin, wires their commands and decides which entries
 * show. AddStandardMenus has to come before WireStandardCommands and the help IDs, because both
 * find the menus by name. A click runs a command here, which checks its conditions and hands the
 * work to the screen, its connection, the desktop services or a hook of the screen. Several
 * commands first offer the container a chance to cancel through BeforeCtlClick. The help file name
 * and the tab manager for focus changes are also kept here.
 */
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
const char* const kFileEntries[] = {"PrintSetup", "-",        "Customize",     "-",
                                    "Import",     "Open",     "Save",          "Close",
                                    "-",          "Settings", "ResetDefaults", "LogFiles"};
// Names are built from these words, as in mnuHelp_Web and popmnuHelp_Web. Captions, wiring and
// visibility look menus up by such names, so renaming a word here means changing it there too.
const char* const kHelpEntries[] = {"Contents", "-", "Web", "About"};

struct MenuHelpID {
    const char* name;
    long id;
};

// Entries not listed, such as mnuFile_Import, keep the help ID they have.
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

// The parent must exist already. Separators count from 1 under each prefix: for mnuFile the three
// of them become mnuFile_s1, mnuFile_s2 and mnuFile_s3. Other entries get no caption here.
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
    // The file is opened to test it, so one that cannot be read counts as absent.
    std::ifstream file(path, std::ios::binary);
    return file.good();
}

}  // namespace

ScreenMenus::ScreenMenus(ScreenControl& screen, ScreenState& state, ScreenSteps& steps)
    : screen_(screen), state_(state), steps_(steps) {}

// Defined here because deleting tabManager_ needs the complete clsTabManager type.
ScreenMenus::~ScreenMenus() = default;

// The gate for the popup and for the commands that need a running screen. Log files, help contents
// and the home page do not ask it.
bool ScreenMenus::CommandsActive() const { return state_.userMode && state_.uiAppIsOpen; }

void ScreenMenus::AddStandardMenus() {
    auto& file = screen_.Surface().Add<ui::Menu>("mnuFile");
    // The bar and the popup take their entries from the same arrays, so both offer the same
    // choices in the same order.
    AddEntries(screen_.Surface(), file, "mnuFile", kFileEntries, std::size(kFileEntries));
    auto& help = screen_.Surface().Add<ui::Menu>("mnuHelp");
    AddEntries(screen_.Surface(), help, "mnuHelp", kHelpEntries, std::size(kHelpEntries));
    // The popup is shown on request only, never as a menu bar.
    auto& top = screen_.Surface().Add<ui::Menu>("popmnuTopLevel");
    top.SetVisible(false);
    auto& popFile = screen_.Surface().Add<ui::Menu>("popmnuFile", -1, nullptr, &top);
    AddEntries(screen_.Surface(), popFile, "popmnuFile", kFileEntries, std::size(kFileEntries));
    screen_.Surface().Add<ui::Menu>("popmnuTopLevel_s1", -1, nullptr, &top).SetCaption("-");
    auto& popHelp = screen_.Surface().Add<ui::Menu>("popmnuHelp", -1, nullptr, &top);
    AddEntries(screen_.Surface(), popHelp, "popmnuHelp", kHelpEntries, std::size(kHelpEntries));
}

// Each command is bound to the bar entry and its popup twin: "File_Close" covers mnuFile_Close and
// popmnuFile_Close. The handlers hold this object's address, so it must outlive any click.
void ScreenMenus::WireStandardCommands() {
    const auto on = [&](const std::string& entry, void (ScreenMenus::*command)()) {
        for (const std::string prefix : {"mnu", "popmnu"})
            screen_.Surface().Get(prefix + entry).OnClick = [this, command] { (this->*command)(); };
    };
    screen_.Surface().Get("APP_Close_Button").OnClick = [this] { CloseCommand(); };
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
        // Guarded one by one, so a control that is not there does not keep the rest from getting
        // their IDs.
        steps_.Guarded(ErrorForm::Silent,
                       [&] { screen_.Surface().Get(name).SetHelpContextID(id); });
    }
}

void ScreenMenus::ShowMenus() { PopupMenuAt(0, 0); }

void ScreenMenus::MouseDown(int button, float x, float y) {
    if (button == kRightButton) PopupMenuAt(x, y);
}

void ScreenMenus::KeyUp(int keyCode) {
    // A key press carries no mouse position, so the popup opens at the surface's origin.
    if (keyCode == kContextMenuKey) PopupMenuAt(0, 0);
}

void ScreenMenus::PopupMenuAt(float x, float y) {
    if (!CommandsActive()) return;
    platform::GuardedStep(screen_.Constants().className, [&] {
        screen_.Surface().PopupMenu(screen_.Surface().GetAs<ui::Menu>("popmnuTopLevel"), x, y);
    });
}

void ScreenMenus::CloseCommand() {
    if (!CommandsActive()) return;
    platform::GuardedStep(screen_.Constants().className, [&] {
        // Waiting messages are handled first, so work still queued is done before the screen is
        // asked whether it may close.
        if (screen_.Services().ui != nullptr && screen_.Services().ui->messageLoop != nullptr)
            screen_.Services().ui->messageLoop->DoEvents();
        // A refusal leaves the screen open and unchanged by this command.
        if (screen_.QueryCloseUIApp()) screen_.CloseUIApp();
    });
}

void ScreenMenus::CustomizeCommand() {
    if (CommandsActive()) Customize();
}

void ScreenMenus::Customize() {
    platform::GuardedStep(screen_.Constants().className, [&] {
        // The right is tested again here: a hidden entry is no guard against a direct call.
        if (!state_.companyLinkRW || !state_.companyLinkRW->AccessRight(kAdminRight)) return;
        // Taken before the box opens, since the box can move the focus and the new settings can
        // hide this very control.
        ui::Control* active = screen_.Surface().ActiveControl();
        platform::sdk::ACCPACUICustomizeBox box(
            screen_.Services().desktop ? screen_.Services().desktop->CustomizeBox() : nullptr);
        // Without customizable controls, or when Init declines, no box appears and the profile
        // stays, but the focus is still put back below.
        if (state_.customizable &&
            box.Init(*state_.customizable, state_.session ? state_.session->Platform() : nullptr,
                     screen_.Surface(), state_.resTmpl ? state_.resTmpl->Platform() : nullptr,
                     workingProfile_)) {
            box.Show();
            // Must be taken over before ApplyCustomization, which reads the hidden controls of
            // this profile.
            workingProfile_ = box.WorkingProfile();
            ApplyCustomization();
        }
        // Focus goes back to the earlier control if it can still take it, otherwise to the close
        // button, and if that is hidden or disabled too it is left alone.
        ui::Control* focus = active;
        if (focus == nullptr || !focus->EffectivelyVisible() || !focus->EffectivelyEnabled()) {
            focus = screen_.Surface().Find("APP_Close_Button");
            if (focus != nullptr && (!focus->EffectivelyVisible() || !focus->EffectivelyEnabled()))
                focus = nullptr;
        }
        if (focus != nullptr) screen_.Surface().SetActiveControl(focus);
    });
}

void ScreenMenus::ApplyCustomization() {
    if (!state_.customizable || !state_.session || !screen_.Services().desktop) return;
    // Everything is shown and enabled before the profile's hidden controls are turned off. If the
    // old profile hid two controls and the new one hides only the second, the first comes back
    // here.
    for (const auto& [key, wrapper] : *state_.customizable) {
        platform::GuardedStep(screen_.Constants().className, [&] {
            wrapper->SetVisibleFlag(true);
            wrapper->SetEnabledFlag(true);
        });
    }
    std::vector<std::string> hidden;
    // When the names cannot be read the error is shown and the method ends, with the flags as the
    // loop above set them.
    if (!steps_.Guarded(ErrorForm::SessionBox, [&] {
            hidden = screen_.Services().desktop->HiddenControlNames(
                *state_.session, screen_.Constants().customizationKey, workingProfile_);
        })) {
        return;
    }
    for (const std::string& name : hidden) {
        // One guard per name, so a name that fails is reported and the others are still hidden.
        steps_.Guarded(ErrorForm::SessionBox, [&] {
            const auto& wrapper = state_.customizable->Item(name);
            wrapper->SetVisibleFlag(false);
            wrapper->SetEnabledFlag(false);
        });
    }
}

void ScreenMenus::PrintSetupCommand() {
    if (!CommandsActive() || !screen_.Services().desktop || !state_.session) return;
    steps_.Guarded(ErrorForm::SessionBox, [&] {
        if (screen_.Services().desktop->PrintSetupSuppressed(*state_.session)) return;
        std::int32_t status = 0;
        screen_.FireBeforeCtlClick("", "mnuFile_PrintSetup", status);
        // The container cancels by setting the status to 1; any other value lets the command run.
        // The after event follows only a completed print setup, because an exception skips it.
        if (status == 1) return;
        screen_.Services().desktop->RunPrintSetup(*state_.session, screen_.Constants().programId,
                                                  screen_.Surface().hWnd());
        screen_.FireAfterCtlClick("", "mnuFile_PrintSetup");
    });
}

void ScreenMenus::ImportCommand() {
    if (!CommandsActive()) return;
    steps_.Guarded(ErrorForm::SessionBox, [&] {
        // The right is tested again here: a hidden entry is no guard against a direct call.
        if (QZ::CanImport(screen_.Connection())) steps_.ImportHook();
    });
}

void ScreenMenus::ApplyImportVisibility() {
    // Starts hidden, so a screen without an import, or a right that cannot be checked, leaves the
    // entry out of sight.
    bool visible = false;
    if (steps_.HasImport())
        steps_.Guarded(ErrorForm::SessionBox,
                       [&] { visible = QZ::CanImport(screen_.Connection()); });
    for (const char* entry : {"mnuFile_Import", "popmnuFile_Import"}) {
        // A screen may lack the entry, and then there is nothing to set. ApplyCustomization uses
        // SetVisibleFlag instead of this setter.
        if (auto wrapper = screen_.AppControl(entry)) wrapper->SetUIVisibleFlag(visible);
    }
}

void ScreenMenus::SettingsCommand() {
    // The hook is called only when the screen says it has one.
    if (CommandsActive() && steps_.HasSettings())
        steps_.Guarded(ErrorForm::SessionBox, [&] { steps_.SettingsHook(); });
}

void ScreenMenus::ResetDefaultsCommand() {
    if (CommandsActive() && steps_.HasResetDefaults())
        steps_.Guarded(ErrorForm::SessionBox, [&] { steps_.ResetDefaultsHook(); });
}

// Sets the bar and popup entries alike. Open and Save are hidden by each call, so a screen that
// shows them must do so afterwards.
void ScreenMenus::ApplyScreenMenuVisibility() {
    // Open and Save of a worksheet show only where the screen shows them.
    const std::pair<const char*, bool> entries[] = {
        {"File_Settings", steps_.HasSettings()},
        {"File_ResetDefaults", steps_.HasResetDefaults()},
        {"File_Open", false},
        {"File_Save", false}};
    for (const auto& [entry, visible] : entries) {
        for (const std::string prefix : {"mnu", "popmnu"}) {
            if (auto wrapper = screen_.AppControl(prefix + entry))
                wrapper->SetUIVisibleFlag(visible);
        }
    }
}

void ScreenMenus::LogFilesCommand() {
    steps_.Guarded(ErrorForm::SessionBox, [&] {
        std::int32_t status = 0;
        screen_.FireBeforeCtlClick(screen_.Constants().className, "mnuFile_LogFiles_Click", status);
        if (status == 1) return;
        // The after event goes out only if the folder was shown. The popup entry reports the same
        // mnu name, so a container needs to watch for one name only.
        if (screen_.Connection().ShowLogFolder())
            screen_.FireAfterCtlClick(screen_.Constants().className, "mnuFile_LogFiles_Click");
    });
}

void ScreenMenus::HelpContentsCommand() {
    platform::GuardedStep(screen_.Constants().className,
                          [&] { screen_.Connection().HelpContents(""); });
}

void ScreenMenus::HomePageCommand() {
    steps_.Guarded(ErrorForm::SessionBox, [&] {
        std::int32_t status = 0;
        screen_.FireBeforeCtlClick(screen_.Constants().className, "mnuHelp_Web_Click", status);
        // A status of 1 from the container stops the page from opening and the after event from
        // being raised.
        if (status == 1) return;
        screen_.Connection().HomePage();
        screen_.FireAfterCtlClick(screen_.Constants().className, "mnuHelp_Web_Click");
    });
}

void ScreenMenus::AboutCommand() {
    if (CommandsActive()) screen_.Connection().ShowAboutBox();
}

void ScreenMenus::SetHelpFile() {
    platform::GuardedStep(screen_.Constants().className, [&] {
        // One missing module makes the others useless, so the whole set is released.
        if (!state_.resApp || !state_.resUI || !state_.resTmpl) steps_.ReleaseResources();
        // Cleared first, so a screen that is closed or has no session or desktop services ends up
        // with no help file instead of an old one.
        helpFile_.clear();
        if (!state_.uiAppIsOpen || !state_.session || !screen_.Services().desktop) return;
        const std::string folder = screen_.Services().desktop->HelpFolder(*state_.session);
        const std::string language = state_.loadedLanguage;
        // No separator is added, so the folder must end with its own. For FRA the name ends in
        // "FRA.chm", and if that file is absent the ENG one is named without testing that it
        // exists.
        helpFile_ = folder + kAppID + kAppVersion + language + ".chm";
        if (platform::os::AsciiUpper(language) != kEnglish && !FileExists(helpFile_)) {
            helpFile_ = folder + kAppID + kAppVersion + kEnglish + ".chm";
        }
    });
}

void ScreenMenus::CreateTabManager() {
    // A second call keeps the manager in use. Without desktop focus services none is made, and the
    // focus handlers below then do nothing.
    if (tabManager_) return;
    FocusWindows* focus =
        screen_.Services().desktop ? screen_.Services().desktop->Focus() : nullptr;
    if (focus == nullptr) return;
    tabManager_ = std::make_unique<clsTabManager>(*focus);
    // The second half of the construction, which hands over the surface; it has to come before the
    // focus calls.
    tabManager_->ClassConstruct(&screen_.Surface());
}

void ScreenMenus::ReleaseTabManager() { tabManager_.reset(); }

void ScreenMenus::GotFocus() {
    // The test covers the time before CreateTabManager and after ReleaseTabManager, when focus
    // changes can still arrive.
    if (tabManager_)
        platform::GuardedStep(screen_.Constants().className,
                              [&] { tabManager_->ProcessEnterFocus(); });
}

void ScreenMenus::LostFocus() {
    if (tabManager_)
        platform::GuardedStep(screen_.Constants().className,
                              [&] { tabManager_->ProcessExitFocus(); });
}

}  // namespace qz

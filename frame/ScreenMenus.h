#pragma once

#include <memory>
#include <string>

namespace qz {

class ScreenControl;
class ScreenSteps;
class clsTabManager;
struct ScreenState;

// The standard menus of a screen control and what hangs on them: the File and Help entries and
// their popup twin, their commands (Close, Customize, Print Setup, Import, Settings, Reset
// Defaults, Log Files, Help Contents, home page, About), their captions' help ids and
// visibility, the customisation profile, the help file and the focus tabbing into the control.
// The screen commands act only in user mode with the screen open. It works on the state the
// control shares with it, through the control's public members, and calls its menu hooks
// through ScreenSteps.
class ScreenMenus {
  public:
    ScreenMenus(ScreenControl& screen, ScreenState& state, ScreenSteps& steps);
    ~ScreenMenus();
    ScreenMenus(const ScreenMenus&) = delete;
    ScreenMenus& operator=(const ScreenMenus&) = delete;

    void AddStandardMenus();
    void WireStandardCommands();
    void SetStandardMenuHelpIDs();
    // The container's ShowMenus, the right click and the context-menu key.
    void ShowMenus();
    void MouseDown(int button, float x, float y);
    void KeyUp(int keyCode);

    // The Customize box (administrators only) and the profile it leaves.
    void Customize();
    void ApplyCustomization();
    const std::string& WorkingProfile() const { return workingProfile_; }
    void ClearWorkingProfile() { workingProfile_.clear(); }
    // The Import entries show only on a screen that imports, for a user with the import right.
    void ApplyImportVisibility();
    // The Settings and Reset Defaults entries show only on a screen that has them.
    void ApplyScreenMenuVisibility();

    // The help file of the open screen; empty while it is closed.
    void SetHelpFile();
    const std::string& HelpFile() const { return helpFile_; }

    // Shift+Tab into the control lands on its last field.
    void CreateTabManager();
    void ReleaseTabManager();
    void GotFocus();
    void LostFocus();

  private:
    // User mode with the screen open: when the popup and the screen commands act.
    bool CommandsActive() const;
    void PopupMenuAt(float x, float y);
    void CloseCommand();
    void CustomizeCommand();
    void PrintSetupCommand();
    void ImportCommand();
    void SettingsCommand();
    void ResetDefaultsCommand();
    // Opens the log folder; acts at any time.
    void LogFilesCommand();
    void HelpContentsCommand();
    void HomePageCommand();
    void AboutCommand();

    ScreenControl& screen_;
    ScreenState& state_;
    ScreenSteps& steps_;
    std::string workingProfile_;
    std::string helpFile_;
    std::unique_ptr<clsTabManager> tabManager_;
};

}  // namespace qz

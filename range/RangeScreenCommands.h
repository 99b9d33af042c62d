#pragma once

#include <functional>
#include <string>

namespace qz {

class RangeModule;
class ScreenControl;

// Command bodies that range-based screens share. Each raises BeforeCtlClick with the screen's
// class name and the handler's name (the container may stop it) and AfterCtlClick when done.
class RangeScreenCommands {
  public:
    // What the screen lends: its control, its engine (none before the screen has opened) and
    // its own grid set-up and busy state.
    struct Screen {
        ScreenControl* control = nullptr;
        std::function<RangeModule*()> range;
        std::function<void()> setupGrid;
        std::function<void()> disableForProcessing;
        std::function<void()> enableAfterProcessing;
    };

    explicit RangeScreenCommands(Screen screen);

    // File > Reset Defaults of a screen without options of its own: the engine forgets the
    // saved Select-By rows and grid layout, the grid is set up again and the screen leaves
    // its busy state.
    void ResetDefaultsClick(const std::string& handler = "mnuFile_ResetDefaults_Click");
    // Select All and Select None: ticks or unticks every row inside the busy state.
    void SelectAllClick(bool include, const std::string& handler);
    // The body of Select All and Select None, without the container events.
    void SetAllIncluded(bool include);
    // The Log button: the run log of this opened screen in the text editor; application text
    // 26154 when there is none yet.
    void OpenLogClick(const std::string& handler = "cmdOpenLog_Click");

  private:
    bool BeforeClick(const std::string& handler);
    void AfterClick(const std::string& handler);
    void OpenLog();
    void PutErrorAndShow(const std::string& text);

    Screen screen_;
};

}  // namespace qz

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "desktop/ControlRegistry.h"
#include "desktop/DeskContext.h"
#include "desktop/HostedControl.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/UserControl.h"

namespace platform::ui {
class AccpacGrid;
class TextBox;
class CheckBox;
}  // namespace platform::ui

namespace qz::desktop {

// A small screen control that proves the desktop driver until the real screens are hosted.
// UI id QZ9999. It opens when it was handed an object handle and a sign-on id, and has:
//   txtName, chkLoud         a text box and a check box
//   cmdGreet                 "Hello, <txtName>" in a box (upper case when chkLoud is ticked)
//   cmdOpen                  a file dialog; the chosen path goes into txtName
//   agRows                   a grid (Item, Qty, Status) of three rows; Delete (46) removes the
//                            row after a Yes/No question (default No)
//   cmdProcess, cmdCancel    a run over the rows after a Yes/No question (default No); it
//                            yields once per row and stops when Cancel is clicked
//   mnuHelp, mnuHelp_About   a menu entry that shows a box
// Commands raise BeforeCtlClick and AfterCtlClick; opening and closing raise their events.
class TestScreenControl : public HostedControl {
  public:
    static constexpr const char* kUiId = "QZ9999";
    static constexpr const char* kClassName = "QZ9999TestCtrl";

    explicit TestScreenControl(const DeskContext& context);
    ~TestScreenControl() override;

    static void Register(ControlRegistry& registry);

    void SetObjectHandle(const std::string& handle) override { objectHandle_ = handle; }
    void SetServerName(const std::string& name) override { serverName_ = name; }
    void SetSessionID(std::int32_t id) override { sessionId_ = id; }
    void Show() override;
    bool UIAppIsOpen() const override { return open_; }
    bool QueryCloseUIApp() override;
    void CloseUIApp() override;
    platform::ui::Container& Surface() override { return surface_; }

    bool Running() const { return running_; }

  private:
    void AddControls();
    void AddGrid();
    template <typename F>
    void Command(const std::string& handler, F&& body);
    platform::ui::MsgResult Box(const std::string& text, platform::ui::MsgButtons buttons,
                                platform::ui::MsgIcon icon, int defaultButton = 1);
    void Greet();
    void OpenFile();
    void Process();
    void GridKey(int keyCode, int row);
    template <typename F>
    void Raise(F&& event);
    void Notify(const char* event);

    DeskContext context_;
    platform::ui::UserControl surface_;
    platform::ui::TextBox* txtName_ = nullptr;
    platform::ui::CheckBox* chkLoud_ = nullptr;
    platform::ui::AccpacGrid* agRows_ = nullptr;
    platform::ui::Control* cmdCancel_ = nullptr;
    std::string objectHandle_;
    std::string serverName_;
    std::int32_t sessionId_ = 0;
    bool open_ = false;
    bool running_ = false;
    bool cancel_ = false;
};

}  // namespace qz::desktop

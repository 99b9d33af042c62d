#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/FileDialogService.h"

namespace platform::ui {

// The common file dialog control. ShowOpen and ShowSave go through the desktop's file dialog
// service; the chosen path lands in FileName. On Cancel, with CancelError set, they fail
// with error 32755; otherwise they answer false and FileName keeps its value.
class CommonDialog : public Control {
  public:
    static constexpr long kCancelError = 32755;

    CommonDialog(std::string name, int index) : Control("CommonDialog", std::move(name), index) {}

    FileDialogRequest& Settings() { return settings_; }
    const FileDialogRequest& Settings() const { return settings_; }
    const std::string& FileName() const { return settings_.fileName; }
    void SetFileName(const std::string& name) { settings_.fileName = name; }
    bool CancelError() const { return cancelError_; }
    void SetCancelError(bool value) { cancelError_ = value; }

    bool ShowOpen() { return ShowDialog(false); }
    bool ShowSave() { return ShowDialog(true); }

    bool IsInvisibleKind() const override { return true; }
    bool TakesFont() const override { return false; }

  protected:
    void UserClick() override { Refuse("cannot be clicked"); }
    void UserEnter(const std::string&) override { Refuse("takes no value"); }

  private:
    bool ShowDialog(bool save);
    FileDialogRequest settings_;
    bool cancelError_ = false;
};

}  // namespace platform::ui

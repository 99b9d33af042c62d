/*
 * Holds the Default and Cancel flags of a button that can take the focus but refuses entered
 * values. The flags are plain storage: setting one sends no notice and leaves other buttons as
 * they are.
 */
#pragma once

#include "platform/ui/Control.h"

namespace platform::ui {

// A push button; Click is its event.
class CommandButton : public Control {
  public:
    CommandButton(std::string name, int index) : Control("CommandButton", std::move(name), index) {}

    bool Default() const { return default_; }
    void SetDefault(bool value) { default_ = value; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }

    bool TakesFocus() const override { return true; }

  protected:
    void UserEnter(const std::string&) override { Refuse("takes no value"); }

  private:
    bool default_ = false;
    bool cancel_ = false;
};

}  // namespace platform::ui

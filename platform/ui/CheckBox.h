#pragma once

#include "platform/ui/Control.h"

namespace platform::ui {

// A check box: Value 0 unchecked, 1 checked, 2 grayed. A change of Value raises Click, also
// from code.
class CheckBox : public Control {
  public:
    CheckBox(std::string name, int index) : Control("CheckBox", std::move(name), index) {}

    Variant Value() const override { return Variant(static_cast<std::int32_t>(state_)); }
    void SetValue(const Variant& value) override;
    int State() const { return state_; }
    void SetState(int state);

    bool TakesFocus() const override { return true; }

  protected:
    void UserClick() override;
    void UserEnter(const std::string& value) override;

  private:
    int state_ = 0;
};

}  // namespace platform::ui

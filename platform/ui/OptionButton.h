#pragma once

#include "platform/ui/Control.h"

namespace platform::ui {

// An option button: setting it clears the other option buttons in the same container and
// raises Click.
class OptionButton : public Control {
  public:
    OptionButton(std::string name, int index) : Control("OptionButton", std::move(name), index) {}

    Variant Value() const override { return Variant(on_); }
    void SetValue(const Variant& value) override { SetOn(value.ToBool()); }
    bool On() const { return on_; }
    void SetOn(bool on);

    bool TakesFocus() const override { return true; }

  protected:
    void UserClick() override { SetOn(true); }
    void UserEnter(const std::string& value) override;

  private:
    void ClearSiblings();
    bool on_ = false;
};

}  // namespace platform::ui

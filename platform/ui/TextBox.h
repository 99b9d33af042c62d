#pragma once

#include "platform/ui/Control.h"

namespace platform::ui {

// A text box: Change follows every change of Text; the user's entry is then validated.
class TextBox : public Control {
  public:
    TextBox(std::string name, int index) : Control("TextBox", std::move(name), index) {}

    void SetText(const std::string& text) override;
    Variant Value() const override { return Variant(Text()); }
    void SetValue(const Variant& value) override { SetText(value.ToText()); }
    int MaxLength() const { return maxLength_; }  // 0: no limit
    void SetMaxLength(int length) { maxLength_ = length; }
    bool Locked() const { return locked_; }
    void SetLocked(bool locked) {
        locked_ = locked;
        Notify("Locked");
    }

    // Shown in place of every character of the text ("": the text itself).
    const std::string& PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(const std::string& character) {
        passwordChar_ = character;
        Notify("PasswordChar");
    }

    std::function<void()> OnChange;

    bool TakesFocus() const override { return true; }
    // Validate follows the user's entry and the focus leaving the box.
    bool CausesValidation() const override { return true; }

    void SetProperty(const std::string& property, const std::string& value) override;
    // With a password character the text and value are described masked.
    Description Describe() const override;

  protected:
    void UserEnter(const std::string& value) override;

  private:
    int maxLength_ = 0;
    bool locked_ = false;
    std::string passwordChar_;
};

}  // namespace platform::ui

#pragma once

#include "platform/ui/ItemListControl.h"

namespace platform::ui {

// A combo box. Style 0 lets the user type any text, style 2 only chooses from the list.
// Setting ListIndex to an item, from code or by the user, raises Click.
class ComboBox : public ItemListControl {
  public:
    static constexpr int kDropdownCombo = 0;
    static constexpr int kDropdownList = 2;

    ComboBox(std::string name, int index) : ItemListControl("ComboBox", std::move(name), index) {}

    int Style() const { return style_; }
    void SetStyle(int style) { style_ = style; }
    void Clear() override;
    void SetListIndex(int index) override;

    Variant Value() const override { return Variant(Text()); }
    void SetText(const std::string& text) override;

    std::function<void()> OnChange;

  protected:
    void UserEnter(const std::string& value) override;

  private:
    int style_ = kDropdownCombo;
};

}  // namespace platform::ui

#pragma once

#include <vector>

#include "platform/ui/Control.h"

namespace platform::ui {

// A menu entry. Entries form a tree through their parent entry; a top entry can be shown as
// a popup (Form::PopupMenu, UserControl::PopupMenu). A caption of "-" is a separator.
class Menu : public Control {
  public:
    Menu(std::string name, int index, Menu* parent = nullptr);

    Menu* ParentMenu() const { return parent_; }
    // The entries under this one, in creation order.
    std::vector<Menu*> Entries() const;
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) {
        checked_ = checked;
        Notify("Checked");
    }
    bool IsSeparator() const { return Caption() == "-"; }

    bool TakesFont() const override { return false; }
    Description Describe() const override;

  protected:
    // An entry with entries of its own only opens; a leaf raises Click.
    void UserClick() override;
    void UserEnter(const std::string&) override { Refuse("takes no value"); }

  private:
    Menu* parent_;
    bool checked_ = false;
};

}  // namespace platform::ui

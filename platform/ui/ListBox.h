#pragma once

#include "platform/ui/ItemListControl.h"

namespace platform::ui {

// A list box; with MultiSelect each item has its own Selected state. Setting ListIndex to an
// item raises Click.
class ListBox : public ItemListControl {
  public:
    ListBox(std::string name, int index) : ItemListControl("ListBox", std::move(name), index) {}

    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value) { multiSelect_ = value; }
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;

    std::string Text() const override;
    std::function<void()> OnDblClick;

  protected:
    void UserEnter(const std::string& value) override;
    std::string DescribedItem(int index) const override {
        return List(index) + (Selected(index) ? "*" : "");
    }

  private:
    bool multiSelect_ = false;
};

}  // namespace platform::ui

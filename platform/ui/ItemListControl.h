#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/ItemList.h"

namespace platform::ui {

// What combo boxes and list boxes share: their items with ItemData and the chosen index.
// Setting ListIndex to an item raises Click.
class ItemListControl : public Control {
  public:
    void AddItem(const std::string& text, int index = -1);
    void RemoveItem(int index);
    virtual void Clear();
    int ListCount() const { return items_.Count(); }
    const std::string& List(int index) const { return items_.Text(index, Key()); }
    long ItemData(int index) const { return items_.ItemData(index, Key()); }
    void SetItemData(int index, long data) { items_.SetItemData(index, data, Key()); }
    int NewIndex() const { return items_.NewIndex(); }
    int ListIndex() const { return items_.ListIndex(); }
    virtual void SetListIndex(int index);
    int FindItem(const std::string& text) const { return items_.FindText(text); }

    void SetProperty(const std::string& property, const std::string& value) override;
    ui::Description Describe() const override;

    bool TakesFocus() const override { return true; }

  protected:
    ItemListControl(std::string kind, std::string name, int index)
        : Control(std::move(kind), std::move(name), index) {}
    ItemList& Items() { return items_; }
    const ItemList& Items() const { return items_; }
    // The text of item `index` in a description (a list box marks the selected ones).
    virtual std::string DescribedItem(int index) const { return List(index); }

  private:
    ItemList items_;
};

}  // namespace platform::ui

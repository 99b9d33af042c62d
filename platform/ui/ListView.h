#pragma once

#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace platform::ui {

// A list of items in columns (report view): each item has a text and sub-item texts.
// Choosing an item raises ItemClick with its index (from 0).
class ListView : public Control {
  public:
    struct Column {
        std::string text;
        double width = 1440;
    };
    struct Item {
        std::string key;
        std::string text;
        std::vector<std::string> subItems;
        bool checked = false;
    };

    ListView(std::string name, int index) : Control("ListView", std::move(name), index) {}

    void AddColumn(const std::string& text, double width = 1440);
    const std::vector<Column>& Columns() const { return columns_; }
    int AddItem(const std::string& key, const std::string& text,
                std::vector<std::string> subItems = {});
    void ClearItems();
    int Count() const { return static_cast<int>(items_.size()); }
    const Item& ItemAt(int index) const;
    Item& ItemAt(int index);
    int SelectedIndex() const { return selected_; }
    // Selects an item (-1: none); raises ItemClick for an item.
    void Select(int index);

    std::function<void(int index)> OnItemClick;

    std::string Text() const override;
    Description Describe() const override;

    bool TakesFocus() const override { return true; }

  protected:
    // By key, or else by text.
    void UserEnter(const std::string& value) override;

  private:
    std::vector<Column> columns_;
    std::vector<Item> items_;
    int selected_ = -1;
};

}  // namespace platform::ui

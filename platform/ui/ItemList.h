#pragma once

#include <string>
#include <vector>

namespace platform::ui {

// The items of a combo box or list box, each with its ItemData, and the chosen index.
class ItemList {
  public:
    struct Item {
        std::string text;
        long itemData = 0;
        bool selected = false;  // multi-select list boxes
    };

    int Count() const { return static_cast<int>(items_.size()); }
    // Inserts at `index` (-1: at the end); returns where it went (NewIndex).
    int Add(const std::string& text, int index, const std::string& owner);
    void Remove(int index, const std::string& owner);
    void Clear();
    const std::string& Text(int index, const std::string& owner) const;
    long ItemData(int index, const std::string& owner) const;
    void SetItemData(int index, long data, const std::string& owner);
    bool Selected(int index, const std::string& owner) const;
    void SetSelected(int index, bool selected, const std::string& owner);
    int SelectedCount() const;
    // The first item whose text equals `text` ignoring case; -1 when none.
    int FindText(const std::string& text) const;

    int ListIndex() const { return listIndex_; }
    // -1 or an existing index; otherwise throws naming `owner`.
    void SetListIndex(int index, const std::string& owner);
    int NewIndex() const { return newIndex_; }

  private:
    void Check(int index, const std::string& owner) const;
    std::vector<Item> items_;
    int listIndex_ = -1;
    int newIndex_ = -1;
};

}  // namespace platform::ui

#pragma once

#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace platform::ui {

// A tree of nodes, each with a unique key; choosing a node raises NodeClick with its key.
class TreeView : public Control {
  public:
    struct Node {
        std::string key;
        std::string text;
        std::string parentKey;  // empty for a root node
        bool expanded = false;
        std::string tag;
    };

    TreeView(std::string name, int index) : Control("TreeView", std::move(name), index) {}

    // Adds a node under `parentKey` (empty: a root); a duplicate key or an unknown parent fails.
    Node& AddNode(const std::string& parentKey, const std::string& key, const std::string& text);
    void Clear();
    int Count() const { return static_cast<int>(nodes_.size()); }
    const std::vector<Node>& Nodes() const { return nodes_; }
    Node* FindNode(const std::string& key);
    std::vector<const Node*> ChildrenOf(const std::string& parentKey) const;
    const std::string& SelectedKey() const { return selected_; }
    // Selects a node (an empty key selects none); raises NodeClick for a node.
    void Select(const std::string& key);

    std::function<void(const std::string& key)> OnNodeClick;

    std::string Text() const override;
    Description Describe() const override;

    bool TakesFocus() const override { return true; }

  protected:
    // By key, or else by text.
    void UserEnter(const std::string& value) override;

  private:
    std::vector<Node> nodes_;
    std::string selected_;
};

}  // namespace platform::ui

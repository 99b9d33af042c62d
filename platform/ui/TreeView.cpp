/*
 * Keeps the tree as a flat list in insertion order, where each node names its parent by key and
 * lookups scan the list. AddNode guards the keys, and Select records the chosen key and reports
 * it. Typed input that matches a node ends in Select too, so both routes raise the same notices.
 */
#include "platform/ui/TreeView.h"

#include "platform/base/PlatformError.h"
#include "platform/ui/TextValue.h"

namespace platform::ui {

TreeView::Node& TreeView::AddNode(const std::string& parentKey, const std::string& key,
                                  const std::string& text) {
    if (key.empty() || FindNode(key) != nullptr) {
        throw PlatformError(errors::kInvalidCall, Key(),
                            "The node key \"" + key + "\" is empty or taken in " + Key() + ".");
    }
    // A parent has to be added before its children, so a node cannot name itself as parent.
    if (!parentKey.empty() && FindNode(parentKey) == nullptr) {
        throw PlatformError(errors::kInvalidCall, Key(),
                            "There is no node \"" + parentKey + "\" in " + Key() + ".");
    }
    nodes_.push_back({key, text, parentKey, false, {}});
    Notify("Nodes");
    // The reference holds only until the list next grows or is cleared, since the vector may move
    // its nodes.
    return nodes_.back();
}

void TreeView::Clear() {
    nodes_.clear();
    // Otherwise the selection would name a node that is gone.
    selected_.clear();
    Notify("Nodes");
}

TreeView::Node* TreeView::FindNode(const std::string& key) {
    for (auto& node : nodes_) {
        if (node.key == key) return &node;
    }
    return nullptr;
}

std::vector<const TreeView::Node*> TreeView::ChildrenOf(const std::string& parentKey) const {
    std::vector<const Node*> result;
    for (const auto& node : nodes_) {
        if (node.parentKey == parentKey) result.push_back(&node);
    }
    return result;
}

void TreeView::Select(const std::string& key) {
    if (!key.empty() && FindNode(key) == nullptr) {
        throw PlatformError(errors::kInvalidCall, Key(),
                            "There is no node \"" + key + "\" in " + Key() + ".");
    }
    selected_ = key;
    Notify("SelectedItem");
    // Runs last, so the handler already sees the new selection; choosing the selected node again
    // raises it again.
    if (!key.empty() && OnNodeClick) OnNodeClick(key);
}

std::string TreeView::Text() const {
    for (const auto& node : nodes_) {
        if (node.key == selected_) return node.text;
    }
    return {};
}

void TreeView::UserEnter(const std::string& value) {
    if (FindNode(value) != nullptr) return Select(value);
    // Keys win over texts; among equal texts the node added first is taken.
    for (const auto& node : nodes_) {
        if (EqualsNoCase(node.text, value)) return Select(node.key);
    }
    Refuse("has no node \"" + value + "\"");
}

Description TreeView::Describe() const {
    Description d = Control::Describe();
    d.emplace_back("SelectedKey", selected_);
    d.emplace_back("Nodes", std::to_string(nodes_.size()));
    return d;
}

}  // namespace platform::ui

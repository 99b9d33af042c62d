// Views of lists in columns, trees and tabbed containers.
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeWidget>
#include <algorithm>
#include <map>

#include "desktop/qt/KindViews.h"
#include "desktop/qt/QtText.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TabbedContainer.h"
#include "platform/ui/TreeView.h"

namespace qz::desktop::qt {

namespace {

// The node's key is stored on the item beside its text, so a click can find the node even when
// texts repeat.
constexpr int kKeyRole = Qt::UserRole + 1;

// Rebuilds the rows in the model's order, so a row's top-level index is also its index in the
// model. The click handler depends on this.
void FillListView(const platform::ui::ListView& model, QTreeWidget& tree) {
    const QSignalBlocker quiet(&tree);
    tree.clear();
    QStringList titles;
    for (const auto& column : model.Columns()) titles << ToQString(column.text);
    // A model without columns still needs one to show the item texts; its header is hidden.
    tree.setColumnCount(std::max(1, static_cast<int>(titles.size())));
    tree.setHeaderLabels(titles);
    tree.setHeaderHidden(titles.isEmpty());
    for (int i = 0; i < static_cast<int>(model.Columns().size()); ++i) {
        tree.setColumnWidth(i, ToPixels(model.Columns()[static_cast<std::size_t>(i)].width));
    }
    for (int i = 0; i < model.Count(); ++i) {
        const auto& item = model.ItemAt(i);
        // The item's own text fills the first column and its sub-items the ones after it.
        QStringList texts{ToQString(item.text)};
        for (const auto& sub : item.subItems) texts << ToQString(sub);
        auto* row = new QTreeWidgetItem(&tree, texts);
        if (i == model.SelectedIndex()) tree.setCurrentItem(row);
    }
}

void FillTreeView(const platform::ui::TreeView& model, QTreeWidget& tree) {
    const QSignalBlocker quiet(&tree);
    tree.clear();
    std::map<std::string, QTreeWidgetItem*> made;
    for (const auto& node : model.Nodes()) {
        // A parent has to come before its children in the node list. A node whose parent key has
        // not been met yet, or is unknown, becomes a top-level item.
        auto parent = made.find(node.parentKey);
        auto* item =
            parent != made.end() ? new QTreeWidgetItem(parent->second) : new QTreeWidgetItem(&tree);
        item->setText(0, ToQString(node.text));
        item->setData(0, kKeyRole, ToQString(node.key));
        // Expansion works only on an item already in a tree, so it is set after the item has been
        // given its parent.
        item->setExpanded(node.expanded);
        if (node.key == model.SelectedKey()) tree.setCurrentItem(item);
        // When a key comes twice, later children go under the newer item.
        made[node.key] = item;
    }
}

}  // namespace

ViewPtr MakeListViewView(platform::ui::ListView& model, QWidget* parent, UserActions& actions) {
    auto* tree = new QTreeWidget(parent);
    tree->setRootIsDecorated(false);
    QObject::connect(tree, &QTreeWidget::itemClicked,
                     [&model, &actions, tree](QTreeWidgetItem* item, int) {
                         const int index = tree->indexOfTopLevelItem(item);
                         // An item that is not top-level gives -1, and the model may hold fewer
                         // rows than the tree; neither is looked up.
                         if (index < 0 || index >= model.Count()) return;
                         const auto& chosen = model.ItemAt(index);
                         // An item without a key is entered by its text. The string is a copy, so
                         // it stays valid if the entry changes the model's items.
                         const std::string key = chosen.key.empty() ? chosen.text : chosen.key;
                         actions.Run([&model, &key] { model.Enter(key); });
                         // Refills so that the selection follows the model, not the click. This
                         // deletes the clicked item, which must not be used afterwards.
                         FillListView(model, *tree);
                     });
    return std::make_unique<ControlView>(model, tree, [&model, tree](const std::string& p) {
        if (p.empty() || p == "Columns" || p == "Items" || p == "SelectedItem") {
            FillListView(model, *tree);
        }
    });
}

ViewPtr MakeTreeViewView(platform::ui::TreeView& model, QWidget* parent, UserActions& actions) {
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    QObject::connect(tree, &QTreeWidget::itemClicked,
                     [&model, &actions, tree](QTreeWidgetItem* item, int) {
                         // Copied out of the item first, because the refill below deletes it.
                         const std::string key = ToStdString(item->data(0, kKeyRole).toString());
                         actions.Run([&model, &key] { model.Enter(key); });
                         FillTreeView(model, *tree);
                     });
    return std::make_unique<ControlView>(model, tree, [&model, tree](const std::string& p) {
        if (p.empty() || p == "Nodes" || p == "SelectedItem") FillTreeView(model, *tree);
    });
}

// The tabs sit along the top; the controls placed on the container are children of the same
// widget, and only those on the current tab are shown (the renderer asks them again when the
// tab changes).
ViewPtr MakeTabbedContainerView(platform::ui::TabbedContainer& model, QWidget* parent,
                                UserActions& actions) {
    auto* page = new QWidget(parent);
    auto* tabs = new QTabBar(page);
    auto show = [&model, tabs] {
        // Adding, removing and choosing tabs can emit currentChanged, which would enter a tab the
        // user never picked.
        const QSignalBlocker quiet(tabs);
        while (tabs->count() > model.Tabs()) tabs->removeTab(tabs->count() - 1);
        while (tabs->count() < model.Tabs()) tabs->addTab(QString());
        // Captions are set on all tabs once the count matches, so tabs kept from before get their
        // new texts too.
        for (int i = 0; i < model.Tabs(); ++i)
            tabs->setTabText(i, CaptionText(model.TabCaption(i)));
        tabs->setCurrentIndex(model.Tab());
        // No layout holds the tab bar, so it is sized by hand, after the captions its size hint
        // depends on.
        tabs->setGeometry(0, 0, tabs->sizeHint().width(), tabs->sizeHint().height());
    };
    QObject::connect(tabs, &QTabBar::currentChanged, [&model, &actions, show](int tab) {
        // The model takes the tab's zero-based index as text, so the third tab is entered as "2".
        actions.Run([&model, tab] { model.Enter(std::to_string(tab)); });
        // If the model stays on its old tab, this moves the bar back to it.
        show();
    });
    return std::make_unique<ControlView>(model, page, [show](const std::string& p) {
        if (p.empty() || p == "Tabs" || p == "TabCaption" || p == "Tab") show();
    });
}

}  // namespace qz::desktop::qt

/*
 * Turns a tree of menu entries into Qt menus. FillMenuBar handles the top level and hands each
 * entry that has entries of its own to FillMenu, which recurses through AddEntry down to the
 * leaves. A leaf's action keeps a pointer to its model entry and its own copy of the callback, so
 * the entries must outlive the actions built from them.
 */
#include "desktop/qt/MenuBuilder.h"

#include <QMenu>
#include <QMenuBar>

#include "desktop/qt/QtText.h"
#include "platform/ui/Container.h"
#include "platform/ui/Menu.h"

namespace qz::desktop::qt {

namespace {

// Qt marks mnemonics with "&" as the model does.
QString MenuText(const platform::ui::Menu& entry) { return ToQString(entry.Caption()); }

void AddEntry(QMenu& menu, platform::ui::Menu& entry, const MenuChoice& chosen) {
    if (!entry.Visible()) return;
    if (entry.IsSeparator()) {
        menu.addSeparator();
        return;
    }
    if (!entry.Entries().empty()) {
        QMenu* sub = menu.addMenu(MenuText(entry));
        sub->setEnabled(entry.Enabled());
        FillMenu(*sub, entry, chosen);
        return;
    }
    QAction* action = menu.addAction(MenuText(entry));
    action->setEnabled(entry.Enabled());
    // Only a checked entry is made checkable, and that has to come first: Qt ignores setChecked on
    // an action that is not checkable.
    action->setCheckable(entry.Checked());
    action->setChecked(entry.Checked());
    platform::ui::Menu* target = &entry;
    QObject::connect(action, &QAction::triggered, [target, chosen] { chosen(*target); });
}

}  // namespace

void FillMenu(QMenu& menu, platform::ui::Menu& entry, const MenuChoice& chosen) {
    for (platform::ui::Menu* child : entry.Entries()) AddEntry(menu, *child, chosen);
}

void FillMenuBar(QMenuBar& bar, const platform::ui::Container& container,
                 const MenuChoice& chosen) {
    // Drops the earlier actions, so a refill does not list entries twice.
    bar.clear();
    for (platform::ui::Control* control : container.Controls()) {
        auto* entry = dynamic_cast<platform::ui::Menu*>(control);
        // An entry with a parent belongs in that parent's submenu, not on the bar.
        if (entry == nullptr || entry->ParentMenu() != nullptr || !entry->Visible()) continue;
        if (entry->Entries().empty()) {
            QAction* action = bar.addAction(MenuText(*entry));
            action->setEnabled(entry->Enabled());
            QObject::connect(action, &QAction::triggered, [entry, chosen] { chosen(*entry); });
            continue;
        }
        QMenu* menu = bar.addMenu(MenuText(*entry));
        menu->setEnabled(entry->Enabled());
        FillMenu(*menu, *entry, chosen);
    }
}

}  // namespace qz::desktop::qt

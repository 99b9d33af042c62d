/*
 * Builds a short-lived QMenu from the model's menu, runs it at the cursor and returns the entry
 * picked, or null when none was.
 */
#include "desktop/qt/QtPopupMenus.h"

#include <QCursor>
#include <QMenu>

#include "desktop/qt/MenuBuilder.h"

namespace qz::desktop::qt {

platform::ui::Menu* QtPopupMenus::ShowPopup(platform::ui::Menu& menu, double, double) {
    QMenu popup(parent_.Get());
    platform::ui::Menu* chosen = nullptr;
    FillMenu(popup, menu, [&chosen](platform::ui::Menu& entry) { chosen = &entry; });
    popup.exec(QCursor::pos());
    return chosen;
}

}  // namespace qz::desktop::qt

#pragma once

#include <QWidget>

#include "desktop/qt/ControlView.h"
#include "desktop/qt/KindViews.h"
#include "desktop/qt/UserActions.h"

namespace qz::desktop::qt {

// The view of any control kind, its widget a child of `parent`; nullptr for the kinds that
// have no widget (timers, data sources, dialogs and menu entries: menus go to the menu bar).
// A kind without a view of its own shows as an empty panel.
ViewPtr MakeControlView(platform::ui::Control& control, QWidget* parent, UserActions& actions);

}  // namespace qz::desktop::qt

/*
 * Runs a visible, loaded form in a nested dialog loop; any other form returns at once.
 */
#include "desktop/qt/QtModalHost.h"

#include "desktop/qt/ModalDialog.h"

namespace qz::desktop::qt {

void QtModalHost::RunModal(platform::ui::Form& form) {
    if (!form.Visible() || !form.Loaded()) return;
    ModalDialog dialog(form, actions_, parent_.Get());
    dialog.exec();
}

}  // namespace qz::desktop::qt

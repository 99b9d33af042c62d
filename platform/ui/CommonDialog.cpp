/*
 * Sends the stored request to the file dialog service of the owning container and turns the answer
 * into a stored file name, a false result or an error.
 */
#include "platform/ui/CommonDialog.h"

#include "platform/base/PlatformError.h"
#include "platform/ui/Container.h"
#include "platform/ui/UiServices.h"

namespace platform::ui {

bool CommonDialog::ShowDialog(bool save) {
    // A dialog that is not on a container has no services and fails just like one whose service is
    // missing.
    UiServices* services = Owner() != nullptr ? Owner()->Services() : nullptr;
    if (services == nullptr || services->fileDialogs == nullptr) {
        throw PlatformError(errors::kObjectMissing, Key(),
                            "No file dialog service for " + Key() + ".");
    }
    settings_.save = save;
    const auto chosen = services->fileDialogs->Show(settings_);
    if (!chosen) {
        if (cancelError_) throw PlatformError(kCancelError, Key(), "Cancel was selected.");
        return false;
    }
    settings_.fileName = *chosen;
    return true;
}

}  // namespace platform::ui

/*
 * Sizes the form first and then places its controls, all inside one guarded step, so a failure
 * part way keeps what was already applied and skips the rest.
 */
#include "frame/FormLayout.h"

#include "frame/ScreenServices.h"
#include "platform/base/PlatformError.h"
#include "platform/sdk/ACCPACSystemManager.h"

namespace qz::QZ {

namespace sdk = platform::sdk;

void ApplyFormLayout(const StringResource* screenModule, platform::ui::Form& form) {
    platform::GuardedStep(form.Name(), [&] {
        const platform::erp::ResourceModule* module =
            screenModule != nullptr ? screenModule->Platform() : nullptr;
        if (module == nullptr) return;
        const auto sizes = sdk::ACCPACSystemManager::FindLayoutResourceIDs(*module, form.Name());
        if (!sizes) return;
        double width = form.Width(), height = form.Height();
        // Left and top go back unchanged, so just the size differs; when no size can be read, the
        // controls are still placed.
        if (sdk::ACCPACSystemManager::ReadLayoutSize(*module, *sizes, width, height)) {
            form.Move(form.Left(), form.Top(), width, height);
        }
        sdk::ACCPACSystemManager::ApplyLayoutPositions(*module, *sizes + 1, form);
    });
}

}  // namespace qz::QZ

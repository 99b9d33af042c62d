/*
 * Prepares a modal customize box and carries its result forward: Init copies the keys and the
 * profile and settles readiness, Show refuses to run without it, and a profile the service answers
 * becomes the start of the next Show.
 */
#include "platform/sdk/ACCPACUICustomizeBox.h"

#include "platform/base/PlatformError.h"

namespace platform::sdk {

bool ACCPACUICustomizeBox::Init(const ACCPACCustCtls& controls, erp::Session* session,
                                ui::Container&, const erp::ResourceModule* templateTexts,
                                const std::string& workingProfile) {
    controlKeys_.clear();
    for (const auto& [key, customizable] : controls) controlKeys_.push_back(key);
    workingProfile_ = workingProfile;
    // Worked out afresh on each Init, so a later failing Init blocks Show again.
    ready_ = service_ != nullptr && session != nullptr && session->IsOpened() &&
             templateTexts != nullptr;
    return ready_;
}

void ACCPACUICustomizeBox::Show() {
    if (!ready_)
        throw PlatformError(errors::kInvalidCall, "ACCPACUICustomizeBox",
                            "The Customize box is not ready.");
    if (const auto profile = service_->Run(controlKeys_, workingProfile_))
        workingProfile_ = *profile;
}

}  // namespace platform::sdk

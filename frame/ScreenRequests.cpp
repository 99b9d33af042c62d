#include "frame/ScreenRequests.h"

#include "frame/ScreenControl.h"
#include "platform/erp/DatabaseLink.h"
#include "platform/ui/AccpacDataSource.h"

namespace qz::ScreenRequests {

void SetVisibleFlag(ScreenControl& screen, const std::string& key, bool visible) {
    platform::GuardedStep(screen.Constants().className, [&] {
        if (auto wrapper = screen.AppControl(key)) {
            wrapper->SetUIVisibleFlag(visible);
        } else {
            screen.Surface().GetByKey(key).SetVisible(visible);
        }
    });
}

void SetEnabledFlag(ScreenControl& screen, const std::string& key, bool enabled) {
    platform::GuardedStep(screen.Constants().className, [&] {
        if (auto wrapper = screen.AppControl(key)) {
            wrapper->SetUIEnabledFlag(enabled);
        } else {
            screen.Surface().GetByKey(key).SetEnabled(enabled);
        }
    });
}

bool VisibleFlag(const ScreenControl& screen, const std::string& key) {
    if (auto wrapper = screen.AppControl(key)) return wrapper->UIVisibleFlag();
    const platform::ui::Control* control = screen.Child(key);
    return control != nullptr && control->Visible();
}

bool EnabledFlag(const ScreenControl& screen, const std::string& key) {
    if (auto wrapper = screen.AppControl(key)) return wrapper->UIEnabledFlag();
    const platform::ui::Control* control = screen.Child(key);
    return control != nullptr && control->Enabled();
}

void GrantViewRights(ScreenControl& screen, platform::ui::AccpacDataSource& source) {
    constexpr long kFullRights = 7;
    constexpr long kInquiryRights = 1;
    if (source.Security() != 0) return;
    auto link = screen.Connection().CompanyDBLinkRW();
    const auto& resource = screen.Constants().securityResource;
    const bool full = link->AccessRight("**ADMIN**") || (resource && link->AccessRight(*resource));
    source.SetSecurity(full ? kFullRights : kInquiryRights);
}

bool ReadOnlyLinkIsType2(ScreenControl& screen) {
    bool type2 = false;
    platform::GuardedStep(screen.Constants().className, [&] {
        auto link = screen.Connection().CompanyDBLinkRO();
        type2 = link && link->Platform() != nullptr && link->Platform()->IsReadOnly();
    });
    return type2;
}

bool BeforeClick(ScreenControl& screen, const std::string& handler) {
    std::int32_t status = 0;
    screen.FireBeforeCtlClick(screen.Constants().className, handler, status);
    return status != 1;
}

std::string Text(const std::shared_ptr<StringResource>& resource, long number) {
    return resource ? resource->LoadString(number) : std::string();
}

}  // namespace qz::ScreenRequests

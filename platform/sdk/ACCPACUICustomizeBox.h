#pragma once

#include <string>

#include "platform/erp/ResourceModule.h"
#include "platform/erp/Session.h"
#include "platform/sdk/ACCPACCustCtls.h"
#include "platform/sdk/CustomizeBoxService.h"
#include "platform/ui/Container.h"

namespace platform::sdk {

// The Customize box: Init prepares it for the customizable controls of a control; Show runs
// it modally through the desktop's Customize service; WorkingProfile is the profile chosen.
class ACCPACUICustomizeBox {
  public:
    explicit ACCPACUICustomizeBox(CustomizeBoxService* service) : service_(service) {}

    // True when ready: a service, an open session and the template texts are there.
    bool Init(const ACCPACCustCtls& controls, erp::Session* session, ui::Container& control,
              const erp::ResourceModule* templateTexts, const std::string& workingProfile);
    // Runs the box; a cancelled box keeps the working profile. Fails when not ready.
    void Show();
    const std::string& WorkingProfile() const { return workingProfile_; }

  private:
    CustomizeBoxService* service_;
    std::vector<std::string> controlKeys_;
    std::string workingProfile_;
    bool ready_ = false;
};

}  // namespace platform::sdk

#pragma once

#include <memory>

#include "platform/sdk/ACCPACControl.h"

namespace platform::sdk {

// A control the Customize box may hide or disable: its flags are the customisation flags of
// the control's wrapper.
class ACCPACCustCtl {
  public:
    explicit ACCPACCustCtl(std::shared_ptr<ACCPACControl> wrapper) : wrapper_(std::move(wrapper)) {}

    const std::shared_ptr<ACCPACControl>& Wrapper() const { return wrapper_; }
    std::string Key() const { return wrapper_->Key(); }
    void SetVisibleFlag(bool value) { wrapper_->SetCustVisibleFlag(value); }
    void SetEnabledFlag(bool value) { wrapper_->SetCustEnabledFlag(value); }
    bool VisibleFlag() const { return wrapper_->CustVisibleFlag(); }
    bool EnabledFlag() const { return wrapper_->CustEnabledFlag(); }

  private:
    std::shared_ptr<ACCPACControl> wrapper_;
};

}  // namespace platform::sdk

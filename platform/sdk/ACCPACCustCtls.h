#pragma once

#include <memory>

#include "platform/sdk/ACCPACCustCtl.h"
#include "platform/sdk/KeyedCollection.h"

namespace platform::sdk {

// The controls the Customize box may change, keyed like their wrappers.
class ACCPACCustCtls : public KeyedCollection<std::shared_ptr<ACCPACCustCtl>> {
  public:
    ACCPACCustCtls() : KeyedCollection("ACCPACCustCtls") {}

    std::shared_ptr<ACCPACCustCtl> Add(const std::shared_ptr<ACCPACControl>& wrapper) {
        auto customizable = std::make_shared<ACCPACCustCtl>(wrapper);
        KeyedCollection::Add(customizable->Key(), customizable);
        return customizable;
    }
};

}  // namespace platform::sdk

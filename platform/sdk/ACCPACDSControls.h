/*
 * Add wraps a data source, files the wrapper under the key read at that moment and returns it. The
 * wrapper holds a plain pointer, so the data source must outlive it.
 */
#pragma once

#include <memory>

#include "platform/sdk/ACCPACDSControl.h"
#include "platform/sdk/KeyedCollection.h"

namespace platform::sdk {

// Data source wrappers keyed by the data source's name.
class ACCPACDSControls : public KeyedCollection<std::shared_ptr<ACCPACDSControl>> {
  public:
    ACCPACDSControls() : KeyedCollection("ACCPACDSControls") {}

    std::shared_ptr<ACCPACDSControl> Add(ui::AccpacDataSource& dataSource) {
        auto wrapper = std::make_shared<ACCPACDSControl>(dataSource);
        KeyedCollection::Add(wrapper->Key(), wrapper);
        return wrapper;
    }
};

}  // namespace platform::sdk

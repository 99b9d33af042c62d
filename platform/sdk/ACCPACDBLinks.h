#pragma once

#include <memory>
#include <string>

#include "platform/erp/DatabaseLink.h"
#include "platform/sdk/KeyedCollection.h"

namespace platform::sdk {

// The control's database links under keys of the caller's choice; a key already present
// fails the Add (error 457) and leaves the collection as it was.
class ACCPACDBLinks : public KeyedCollection<std::shared_ptr<erp::DatabaseLink>> {
  public:
    ACCPACDBLinks() : KeyedCollection("ACCPACDBLinks") {}

    void Add(std::shared_ptr<erp::DatabaseLink> link, const std::string& key) {
        KeyedCollection::Add(key, std::move(link));
    }
};

}  // namespace platform::sdk
